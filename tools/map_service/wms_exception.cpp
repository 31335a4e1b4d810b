/*
 * Turns one WmsError into an XML report with a single ServiceException, whose code and locator are
 * attributes and whose message is the text.
 */
#include "wms_exception.h"

#include <QXmlStreamWriter>

namespace nimbrel::map_service {

QByteArray ServiceExceptionReport(const WmsError& error, const QString& schemaUrl)
{
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("ServiceExceptionReport"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.3.0"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.opengis.net/ogc"));
    xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                       QStringLiteral("xsi"));
    // Uses the xsi prefix declared just above, and pairs the namespace with the address of its
    // schema.
    xml.writeAttribute(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                       QStringLiteral("schemaLocation"),
                       QStringLiteral("http://www.opengis.net/ogc ") + schemaUrl);
    xml.writeStartElement(QStringLiteral("ServiceException"));
    xml.writeAttribute(QStringLiteral("code"), error.code);
    // The locator is optional, so an empty one is left out and not written as an empty attribute.
    if (!error.locator.isEmpty()) {
        xml.writeAttribute(QStringLiteral("locator"), error.locator);
    }
    // The writer escapes "<" and "&", so a message may quote request text.
    xml.writeCharacters(error.message);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return document;
}

}  // namespace nimbrel::map_service
