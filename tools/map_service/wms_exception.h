#pragma once

#include <QByteArray>
#include <QString>

namespace nimbrel::map_service {

// What went wrong with a request, as OGC WMS 1.3.0 Annex E names it: a code such as
// "LayerNotDefined" or "InvalidDimensionValue", the parameter at fault, and a message.
struct WmsError {
    QString code;
    QString locator;
    QString message;
};

// GeoServer and ArcGIS Server send a WMS 1.3.0 exception report as XML with HTTP status 200; 1.3.0
// reports go as text/xml (application/vnd.ogc.se_xml is the 1.1.1 type).
inline constexpr const char* ExceptionContentType = "text/xml;charset=UTF-8";

// The ServiceExceptionReport document of WMS 1.3.0 (namespace http://www.opengis.net/ogc), its
// schema at `schemaUrl`.
QByteArray ServiceExceptionReport(const WmsError& error, const QString& schemaUrl);

}  // namespace nimbrel::map_service
