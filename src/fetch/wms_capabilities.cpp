/*
 * Reads the XML answers of a web map service into layers with their times and legend addresses, or
 * into the text of an error report. CapabilitiesReader walks the document once, keeping a stack of
 * the Layer elements still open: Start fills the innermost one, and EndLayer moves it to the
 * result when its end tag comes. Time values go through ReadWmsTimeExtent, which gathers instants
 * in a sorted set and cuts it to a limit. WmsServiceException runs the same reader over other
 * answers, to tell an error report from a picture.
 */
#include "fetch/wms_capabilities.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <set>

namespace nimbrel {

namespace {

constexpr int MaxExceptionTextLength = 500;

// An invalid QDateTime stands for unreadable text, so callers must test isValid(). An offset is
// converted: "2024-05-01T12:00:00+02:00" becomes 10:00 UTC.
QDateTime ReadInstant(const QString& text)
{
    QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!time.isValid()) {
        time = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    }
    return time.isValid() ? time.toUTC() : QDateTime();
}

// An ISO 8601 duration of weeks, days, hours, minutes and seconds ("PT5M", "P1DT12H"); years and
// months have no fixed length and are not read. Nothing for a zero or unreadable period.
std::optional<qint64> PeriodMilliseconds(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^P(?:(\d+)W)?(?:(\d+)D)?(?:T(?:(\d+)H)?(?:(\d+)M)?(?:(\d+(?:\.\d+)?)S)?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // Milliseconds per unit, in the order of the pattern's groups. "P1DT12H" fills groups 2 and 3:
    // 86400000 + 43200000 = 129600000. A group that did not take part is empty and counts as 0.
    constexpr std::array<double, 5> unit{7 * 86400e3, 86400e3, 3600e3, 60e3, 1e3};
    double total = 0;
    for (int part = 1; part <= 5; ++part) {
        total += match.captured(part).toDouble() * unit[static_cast<std::size_t>(part - 1)];
    }
    // "P" and "PT" match the pattern with a total of 0 and are refused here, since AddInterval
    // divides by the period. The upper bound keeps the cast to qint64 in range.
    if (total < 1 || total > 1e13) {
        return std::nullopt;
    }
    return static_cast<qint64>(total);
}

// Needs at least two parts, which ReadWmsTimeExtent sees to. A reversed interval or one with an
// unreadable end adds nothing; a missing or unreadable period adds just the two ends.
void AddInterval(const QStringList& parts, int limit, std::set<QDateTime>& into)
{
    const QDateTime start = ReadInstant(parts[0]);
    const QDateTime end = ReadInstant(parts[1]);
    if (!start.isValid() || !end.isValid() || end < start) {
        return;
    }
    const std::optional<qint64> period =
        parts.size() > 2 ? PeriodMilliseconds(parts[2]) : std::nullopt;
    if (!period) {
        into.insert(start);
        into.insert(end);
        return;
    }
    // Whole periods that fit: 12:00 to 12:17 by 5 minutes gives 1020000 / 300000 = 3, so the
    // newest instant is 12:15 and the end itself is not added.
    const qint64 steps = start.msecsTo(end) / *period;
    // Counts down from the newest, so a very long interval costs at most `limit` rounds. With 3
    // steps and a limit of 2, k is 3 and 2: 12:15 and 12:10.
    for (qint64 k = steps; k >= 0 && k > steps - limit; --k) {
        into.insert(start.addMSecs(k * *period));
    }
}

// The name of an element, whatever namespace prefix it carries.
bool Is(const QXmlStreamReader& xml, const char* name)
{
    return xml.name() == QLatin1String(name);
}

// A Layer element that is still open. `named` decides in EndLayer whether it reaches the result; a
// layer without a name merely groups others and hands its times down.
struct LayerFrame {
    WmsLayer layer;
    bool named = false;
    bool ownTimes = false;
};

class CapabilitiesReader {
public:
    explicit CapabilitiesReader(const QByteArray& bytes) : xml_(bytes) {}

    WmsCapabilitiesReading Read()
    {
        if (!xml_.readNextStartElement()) {
            return Failure(QStringLiteral("the answer is no XML document"));
        }
        if (Is(xml_, "ServiceExceptionReport")) {
            return {std::nullopt, ExceptionText(), true};
        }
        if (!Is(xml_, "WMS_Capabilities") && !Is(xml_, "WMT_MS_Capabilities")) {
            return Failure(QStringLiteral("the answer is no WMS_Capabilities document"));
        }
        // The limit counts finished, named layers. Layers are added at their end tags, so nested
        // ones come before the layer around them.
        while (!xml_.atEnd() && static_cast<int>(capabilities_.layers.size()) < WmsMaxLayers) {
            xml_.readNext();
            if (xml_.isStartElement()) {
                Start();
            } else if (xml_.isEndElement() && Is(xml_, "Layer")) {
                EndLayer();
            }
        }
        // An answer cut off in the middle still gives the layers closed before the cut; any other
        // XML error discards them all.
        if (xml_.hasError() && xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
            return Failure(QStringLiteral("the capabilities are not well-formed XML: ") +
                           xml_.errorString());
        }
        return {capabilities_, QString(), false};
    }

private:
    static WmsCapabilitiesReading Failure(const QString& why) { return {std::nullopt, why, false}; }

    QString ExceptionText()
    {
        QString text;
        while (xml_.readNextStartElement()) {
            if (Is(xml_, "ServiceException")) {
                // The attribute must be read first, because readElementText moves the reader on to
                // the end tag.
                const QString code = xml_.attributes().value(QLatin1String("code")).toString();
                const QString words = xml_.readElementText(QXmlStreamReader::IncludeChildElements)
                                          .simplified();
                text += (text.isEmpty() ? QString() : QStringLiteral("; ")) +
                        (code.isEmpty() ? words : code + QStringLiteral(": ") + words);
            } else {
                xml_.skipCurrentElement();
            }
        }
        return text.isEmpty() ? QStringLiteral("a service exception") : text.left(MaxExceptionTextLength);
    }

    void Start()
    {
        if (Is(xml_, "Layer")) {
            LayerFrame frame;
            if (!stack_.empty()) {
                frame.layer.times = stack_.back().layer.times;  // inherited until its own come
            }
            stack_.push_back(std::move(frame));
            return;
        }
        // Names and titles outside any Layer, such as those of the Service section, are passed
        // over.
        if (stack_.empty()) {
            return;
        }
        WmsLayer& layer = stack_.back().layer;
        if (Is(xml_, "Name") && !inStyle_) {
            layer.name = xml_.readElementText().trimmed();
            stack_.back().named = !layer.name.isEmpty();
        } else if (Is(xml_, "Title") && !inStyle_) {
            layer.title = xml_.readElementText().simplified();
        } else if ((Is(xml_, "Dimension") || Is(xml_, "Extent")) &&
                   xml_.attributes().value(QLatin1String("name")).compare(
                       QLatin1String("time"), Qt::CaseInsensitive) == 0) {
            const QString extent = xml_.readElementText().trimmed();
            // In WMS 1.1.1 the Dimension element is empty and Extent holds the values. An empty
            // one must not wipe out the inherited times.
            if (!extent.isEmpty()) {
                layer.times = ReadWmsTimeExtent(extent);
                stack_.back().ownTimes = true;
            }
        } else if (Is(xml_, "Style")) {
            inStyle_ = true;
            // Reads on to the end tag of the style, so the style's own Name and Title never reach
            // the branches above and cannot replace the layer's.
            ReadStyle(layer);
            inStyle_ = false;
        }
    }

    void ReadStyle(WmsLayer& layer)
    {
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isEndElement() && Is(xml_, "Style")) {
                return;
            }
            // The first non-empty address wins, across all styles of the layer. The attribute is
            // looked up by namespace, so its prefix does not matter.
            if (xml_.isStartElement() && Is(xml_, "OnlineResource") && layer.legendUrl.isEmpty()) {
                layer.legendUrl = xml_.attributes()
                                      .value(QLatin1String("http://www.w3.org/1999/xlink"),
                                             QLatin1String("href"))
                                      .toString()
                                      .trimmed();
            }
        }
    }

    void EndLayer()
    {
        if (stack_.empty()) {
            return;
        }
        LayerFrame frame = std::move(stack_.back());
        stack_.pop_back();
        if (frame.named) {
            capabilities_.layers.push_back(std::move(frame.layer));
        }
    }

    QXmlStreamReader xml_;
    WmsCapabilities capabilities_;
    std::vector<LayerFrame> stack_;
    bool inStyle_ = false;
};

}  // namespace

// The first match in list order wins: "kokx_sr_bref" finds "kokx:kokx_sr_bref". The pointer leads
// into `layers` and is good only until that vector changes or goes away.
const WmsLayer* WmsCapabilities::Layer(const QString& name) const
{
    for (const WmsLayer& layer : layers) {
        const QString bare = layer.name.section(u':', -1);
        if (layer.name == name || bare == name) {
            return &layer;
        }
    }
    return nullptr;
}

WmsCapabilitiesReading ReadWmsCapabilities(const QByteArray& xml)
{
    return CapabilitiesReader(xml).Read();
}

std::vector<QDateTime> ReadWmsTimeExtent(const QString& extent, int limit)
{
    std::set<QDateTime> instants;
    for (const QString& item : extent.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = item.trimmed().split(u'/');
        if (parts.size() == 1) {
            const QDateTime instant = ReadInstant(parts[0]);
            if (instant.isValid()) {
                instants.insert(instant);
            }
        } else if (parts.size() <= 3) {
            AddInterval(parts, limit, instants);
        }
        // Cutting after each item bounds the whole result, not just each interval, and keeps a
        // long list from piling up in memory.
        while (static_cast<int>(instants.size()) > limit) {
            instants.erase(instants.begin());  // the oldest go first
        }
    }
    return {instants.begin(), instants.end()};
}

std::optional<QString> WmsServiceException(const QByteArray& body)
{
    // A PNG does not begin with "<", so pictures skip the XML parser.
    if (!body.trimmed().startsWith('<')) {
        return std::nullopt;
    }
    WmsCapabilitiesReading reading = ReadWmsCapabilities(body);
    if (!reading.serviceException) {
        return std::nullopt;
    }
    return reading.failure;
}

}  // namespace nimbrel
