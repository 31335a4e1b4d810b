// Any bytes as a settings file: whatever is read must come back whole when the tree is written
// out and that text is read again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/registry_file_format.h"

using nimbrel::platform::ReadRegistryFile;
using nimbrel::platform::RegistryTree;
using nimbrel::platform::WriteRegistryFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    RegistryTree tree;
    ReadRegistryFile(bytes, QStringLiteral("input.reg"), tree);

    const QByteArray written = WriteRegistryFile(tree);
    RegistryTree reread;
    const QStringList problems = ReadRegistryFile(written, QStringLiteral("written.reg"), reread);
    if (!problems.isEmpty() || reread != tree) {
        std::fprintf(stderr, "written file reads back differently:\n%s\n%s\n",
                     written.constData(), qPrintable(problems.join(u'\n')));
        std::abort();
    }
    return 0;
}
