// Writes the screen-saver host's description of the hack: the template with one menu option for
// each radar site of the program's table.
//
//   make_hack_config TEMPLATE OUTPUT
#include <QFile>
#include <QString>
#include <cstdio>

#include "sites/radar_tables.h"

namespace {

const QString Marker = QStringLiteral("@RADAR_SITE_OPTIONS@");

// "    <option id="okx" _label="NY - New York City (okx)" arg-set="--site okx"/>", one a line.
QString SiteOptions()
{
    QString options;
    for (const nimbrel::RadarSite& site : nimbrel::RadarSites) {
        const QString code = QString::fromLatin1(site.code);
        const QString label = QString::fromLatin1(site.displayName).trimmed().toHtmlEscaped();
        options +=
            QStringLiteral("    <option id=\"%1\" _label=\"%2 (%1)\" arg-set=\"--site %1\"/>\n")
                .arg(code, label);
    }
    options.chop(1);
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_hack_config TEMPLATE OUTPUT\n");
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "make_hack_config: cannot open %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    const QString text = QString::fromUtf8(input.readAll());
    if (!text.contains(Marker)) {
        std::fprintf(stderr, "make_hack_config: %s has no %s\n", argv[1], qPrintable(Marker));
        return 1;
    }
    // In ISO-8859-1, as the template (and every hack file of XScreenSaver) declares.
    output.write(QString(text).replace(Marker, SiteOptions()).toLatin1());
    return output.error() == QFileDevice::NoError ? 0 : 1;
}
