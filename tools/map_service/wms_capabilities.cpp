/*
 * Streams a WMS 1.3.0 capabilities answer as XML into a byte array, through one writer that is
 * handed by reference from helper to helper. CapabilitiesDocument opens the root and declares the
 * namespaces first, since the helpers rely on those prefixes. It then writes the service section,
 * the operations, the exception formats and a root layer that encloses the given ones. A helper
 * closes each element it opens, so the caller only has to balance its own. The order of the calls
 * is the order of the elements, which the WMS schema prescribes.
 */
#include "wms_capabilities.h"

#include <QXmlStreamWriter>
#include <algorithm>

namespace nimbrel::map_service {

namespace {

const QString Xlink = QStringLiteral("http://www.w3.org/1999/xlink");
const QString Xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
// Also declared as the default namespace of the root, so the writer gives elements in it no
// prefix.
const QString Wms = QStringLiteral("http://www.opengis.net/wms");
// GetLegendGraphic is no operation of WMS 1.3.0 itself but an extension of the Styled Layer
// Descriptor profile, so both servers name it in that namespace.
const QString Sld = QStringLiteral("http://www.opengis.net/sld");

QString Number(double value) { return QString::number(value, 'g', 12); }

// Needs the xlink namespace declared on the root, or the writer would invent a prefix. The writer
// escapes the address, so an "&" in it becomes "&amp;".
void OnlineResource(QXmlStreamWriter& xml, const QString& href)
{
    // An empty element takes attributes only until the next thing is written, so both must follow
    // at once.
    xml.writeEmptyElement(QStringLiteral("OnlineResource"));
    xml.writeAttribute(Xlink, QStringLiteral("type"), QStringLiteral("simple"));
    xml.writeAttribute(Xlink, QStringLiteral("href"), href);
}

void Formats(QXmlStreamWriter& xml, const QStringList& formats)
{
    for (const QString& format : formats) {
        xml.writeTextElement(QStringLiteral("Format"), format);
    }
}

// `space` decides the prefix: Wms gives <GetMap>, Sld gives <sld:GetLegendGraphic>. The elements
// inside are written without a prefix and so belong to the default namespace in both cases.
void Operation(QXmlStreamWriter& xml, const QString& space, const QString& name,
               const QStringList& formats, const QString& address)
{
    xml.writeStartElement(space, name);
    Formats(xml, formats);
    xml.writeStartElement(QStringLiteral("DCPType"));
    xml.writeStartElement(QStringLiteral("HTTP"));
    xml.writeStartElement(QStringLiteral("Get"));
    OnlineResource(xml, address);
    // Closes Get, HTTP, DCPType and the operation, innermost first.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
}

// Serves the root layer as well as the named ones. The schema wants the CRS names before the
// geographic box and that before the BoundingBox elements.
void BoundingBoxes(QXmlStreamWriter& xml, const GeoBox& box)
{
    xml.writeTextElement(QStringLiteral("CRS"), QStringLiteral("EPSG:4326"));
    xml.writeTextElement(QStringLiteral("CRS"), QStringLiteral("CRS:84"));
    xml.writeStartElement(QStringLiteral("EX_GeographicBoundingBox"));
    xml.writeTextElement(QStringLiteral("westBoundLongitude"), Number(box.west));
    xml.writeTextElement(QStringLiteral("eastBoundLongitude"), Number(box.east));
    xml.writeTextElement(QStringLiteral("southBoundLatitude"), Number(box.south));
    xml.writeTextElement(QStringLiteral("northBoundLatitude"), Number(box.north));
    xml.writeEndElement();
    const auto boundingBox = [&xml](const char* crs, double minX, double minY, double maxX,
                                    double maxY) {
        xml.writeEmptyElement(QStringLiteral("BoundingBox"));
        xml.writeAttribute(QStringLiteral("CRS"), QString::fromLatin1(crs));
        xml.writeAttribute(QStringLiteral("minx"), Number(minX));
        xml.writeAttribute(QStringLiteral("miny"), Number(minY));
        xml.writeAttribute(QStringLiteral("maxx"), Number(maxX));
        xml.writeAttribute(QStringLiteral("maxy"), Number(maxY));
    };
    // x is the first axis of the CRS, not always the longitude. A box from 75 to 73 west and 40 to
    // 42 north gives minx=-75 miny=40 for CRS:84, but minx=40 miny=-75 for EPSG:4326.
    boundingBox("CRS:84", box.west, box.south, box.east, box.north);
    boundingBox("EPSG:4326", box.south, box.west, box.north, box.east);
}

void Layer(QXmlStreamWriter& xml, const CapabilitiesLayer& layer, const QStringList& legendFormats)
{
    xml.writeStartElement(QStringLiteral("Layer"));
    xml.writeAttribute(QStringLiteral("queryable"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("opaque"), layer.opaque ? QStringLiteral("1") : QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("Name"), layer.name);
    xml.writeTextElement(QStringLiteral("Title"), layer.title);
    xml.writeTextElement(QStringLiteral("Abstract"), layer.abstract);
    BoundingBoxes(xml, layer.box);
    // A layer without time gets no Dimension element at all. With time, the default goes into an
    // attribute and the list of values becomes the element's text.
    if (layer.time) {
        xml.writeStartElement(QStringLiteral("Dimension"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("time"));
        xml.writeAttribute(QStringLiteral("default"), layer.time->defaultValue);
        xml.writeAttribute(QStringLiteral("units"), QStringLiteral("ISO8601"));
        xml.writeCharacters(layer.time->values);
        xml.writeEndElement();
    }
    xml.writeStartElement(QStringLiteral("Style"));
    xml.writeTextElement(QStringLiteral("Name"), layer.styleName);
    xml.writeTextElement(QStringLiteral("Title"), layer.styleTitle);
    xml.writeStartElement(QStringLiteral("LegendURL"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(layer.legendSize.width()));
    xml.writeAttribute(QStringLiteral("height"), QString::number(layer.legendSize.height()));
    // A LegendURL holds one format, so only the first is named. mid() gives an empty list for an
    // empty one, and then no Format is written.
    Formats(xml, legendFormats.mid(0, 1));
    OnlineResource(xml, layer.legendUrl);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
}

// The smallest box around all layers: (-80, 30, -70, 40) and (-75, 35, -65, 45) in the order west,
// south, east, north give (-80, 30, -65, 45). Without layers it is the whole world, so the root
// layer still has a valid extent.
GeoBox Union(const std::vector<CapabilitiesLayer>& layers)
{
    if (layers.empty()) {
        return {-180, -90, 180, 90};
    }
    // Starting from a real box and not from zeros keeps the point 0, 0 out of the result.
    GeoBox all = layers.front().box;
    for (const CapabilitiesLayer& layer : layers) {
        all = {std::min(all.west, layer.box.west), std::min(all.south, layer.box.south),
               std::max(all.east, layer.box.east), std::max(all.north, layer.box.north)};
    }
    return all;
}

}  // namespace

QByteArray CapabilitiesDocument(const CapabilitiesService& service,
                                const std::vector<CapabilitiesLayer>& layers)
{
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("WMS_Capabilities"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.3.0"));
    // The declarations come before the schemaLocation attribute, which needs the xsi prefix to
    // exist.
    xml.writeDefaultNamespace(Wms);
    xml.writeNamespace(Sld, QStringLiteral("sld"));
    xml.writeNamespace(Xlink, QStringLiteral("xlink"));
    xml.writeNamespace(Xsi, QStringLiteral("xsi"));
    // The value is a pair split by a space: the namespace, then the address of its schema.
    xml.writeAttribute(Xsi, QStringLiteral("schemaLocation"),
                       QStringLiteral("http://www.opengis.net/wms ") + service.schemaUrl);

    xml.writeStartElement(QStringLiteral("Service"));
    xml.writeTextElement(QStringLiteral("Name"), QStringLiteral("WMS"));
    xml.writeTextElement(QStringLiteral("Title"), service.title);
    xml.writeTextElement(QStringLiteral("Abstract"), service.abstract);
    OnlineResource(xml, service.onlineResource);
    xml.writeTextElement(QStringLiteral("Fees"), service.fees);
    xml.writeTextElement(QStringLiteral("AccessConstraints"), service.accessConstraints);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("Capability"));
    xml.writeStartElement(QStringLiteral("Request"));
    Operation(xml, Wms, QStringLiteral("GetCapabilities"), service.capabilitiesFormats,
              service.onlineResource);
    Operation(xml, Wms, QStringLiteral("GetMap"), service.mapFormats, service.onlineResource);
    Operation(xml, Sld, QStringLiteral("GetLegendGraphic"), service.legendFormats,
              service.onlineResource);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("Exception"));
    Formats(xml, service.exceptionFormats);
    xml.writeEndElement();
    // The root layer has a title but no Name, which in WMS makes it a mere heading that cannot be
    // requested in GetMap.
    xml.writeStartElement(QStringLiteral("Layer"));
    xml.writeTextElement(QStringLiteral("Title"), service.rootLayerTitle);
    BoundingBoxes(xml, Union(layers));
    for (const CapabilitiesLayer& layer : layers) {
        Layer(xml, layer, service.legendFormats);
    }
    // Closes the root Layer, Capability and WMS_Capabilities.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return document;
}

}  // namespace nimbrel::map_service
