/*
 * Wraps a callback in the setup it needs: application, shared pictures, registry and settings, in
 * that order, then frees the pictures.
 */
#include "startup/unattended_run.h"

#include <QApplication>

#include "commands/start_settings.h"
#include "display/program_identity.h"
#include "platform/registry_store.h"
#include "platform/session_bus.h"
#include "display/shared_objects.h"

namespace nimbrel {

int RunUnattended(int& argc, char** argv, const std::function<int(AppState&)>& run)
{
    platform::KeepFromStartingASessionBus();
    QApplication application(argc, argv);
    SetProgramIdentity();
    AppState state;
    InitSharedObjects(state);
    state.Unattended = true;
    platform::RegistryStore store(platform::RegistryStore::DefaultPath());
    state.registry = &store;
    LoadRegistry(store);
    const bool loaded = LoadStartSettings(state.settings, store, SettingsWrites::None).isEmpty();
    // A failed load skips the callback but still reaches the cleanup below, while the QApplication
    // is alive.
    const int status = loaded ? run(state) : 1;
    FreeSharedObjects(state);
    return status;
}

}  // namespace nimbrel
