// Any bytes as the program's arguments (separated by NUL bytes), read as a start reads them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "startup/command_line.h"
#include "startup/saver_command.h"

using namespace nimbrel;

namespace {

QStringList Arguments(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList arguments;
    for (const QByteArray& argument : bytes.split('\0')) {
        arguments << QString::fromLocal8Bit(argument);
    }
    return arguments;
}

bool IsSnapshotSize(QSize size)
{
    const auto inRange = [](int side) { return side >= 1 && side <= MaxSnapshotSide; };
    return inRange(size.width()) && inRange(size.height());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList arguments = Arguments(data, size);
    const LongCommand command = ReadLongOptions(arguments);
    if (command.error.isEmpty() && !IsSnapshotSize(command.desktopSize)) {
        std::fprintf(stderr, "accepted a desktop of %dx%d\n", command.desktopSize.width(),
                     command.desktopSize.height());
        std::abort();
    }
    if (command.option == LongOption::None) {
        ReadSaverMode(arguments);
        SkipsLoadingSettings(arguments);
    }
    return 0;
}
