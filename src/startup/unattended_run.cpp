#include "startup/unattended_run.h"

#include <QApplication>
#include <memory>

#include "platform/registry_store.h"
#include "startup/start_settings.h"
#include "state/shared_objects.h"
#include "version.h"

namespace nimbrel {

namespace {

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, Windows windows)
{
    if (windows == Windows::None) {
        return std::make_unique<QCoreApplication>(argc, argv);
    }
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace

int RunUnattended(int& argc, char** argv, const std::function<int(AppState&)>& run,
                  Windows windows)
{
    const auto application = MakeApplication(argc, argv, windows);
    QCoreApplication::setApplicationName(QString::fromLatin1(ProgramName));
    AppState state;
    InitSharedObjects(state);
    state.Unattended = true;
    platform::RegistryStore store(platform::RegistryStore::DefaultPath());
    state.registry = &store;
    LoadRegistry(store);
    const int status = LoadStartSettings(state, SettingsWrites::None).isEmpty() ? run(state) : 1;
    FreeSharedObjects(state);
    return status;
}

}  // namespace nimbrel
