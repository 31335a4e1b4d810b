// The map layers in a map-service frame: the order of the classic layers, each box its own layer.

#include <gtest/gtest.h>

#include "session/map_frame_composition.h"

namespace nimbrel {
namespace {

// Every layer shows its colour at the shared point, and at a point of its own.
const QPoint Shared{300, 275};
QPoint OwnPoint(int n) { return {20 + 10 * n, 30}; }

QImage Dot(QRgb colour, int n)
{
    QImage layer(RadarPictureWidth, RadarPictureHeight, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    layer.setPixel(Shared, colour);
    layer.setPixel(OwnPoint(n), colour);
    return layer;
}

struct Layer {
    bool Settings::*box;
    QRgb colour;
};
// Bottom first, as composed.
const Layer Stack[] = {
    {&Settings::TopoBoxChecked, 0xFF808000},     {&Settings::RadarBoxChecked, 0xFF00FF00},
    {&Settings::CountiesBoxChecked, 0xFFFF00FF}, {&Settings::RiversBoxChecked, 0xFF0000FF},
    {&Settings::HighwaysBoxChecked, 0xFFFF0000}, {&Settings::CitiesBoxChecked, 0xFFFFFFFF},
};
constexpr QRgb Background = 0xFF000000;

class MapLayerCompositionTest : public testing::Test {
protected:
    MapLayerCompositionTest()
    {
        settings_.BackgroundColor = 0;
        settings_.WarningsBoxChecked = settings_.LegendBoxChecked = false;
        settings_.RangeRingBoxChecked = false;
        const MapLayerKind kinds[] = {MapLayerKind::Topo, MapLayerKind::Counties,
                                      MapLayerKind::Rivers, MapLayerKind::Highways,
                                      MapLayerKind::Cities};
        const int stackIndex[] = {0, 2, 3, 4, 5};
        for (int i = 0; i < 5; ++i) {
            QImage layer = Dot(Stack[stackIndex[i]].colour, stackIndex[i]);
            if (kinds[i] == MapLayerKind::Topo) {
                layer.fill(Stack[0].colour);  // opaque: the ground
            }
            frames_.layers[static_cast<std::size_t>(kinds[i])] = layer;
        }
        frame_.picture = Dot(Stack[1].colour, 1);
    }

    QRgb At(QPoint point) const
    {
        return ComposeMapFrame(frame_, frames_, QImage(), settings_).pixel(point);
    }

    Settings settings_;
    MapFrames frames_;
    MapFrame frame_;
};

TEST_F(MapLayerCompositionTest, TheLayersLieInTheClassicOrder)
{
    // Taking the boxes off from the top down uncovers each layer below in turn.
    for (int top = 5; top >= 0; --top) {
        EXPECT_EQ(At(Shared), Stack[top].colour) << "top layer " << top;
        settings_.*Stack[top].box = false;
    }
    EXPECT_EQ(At(Shared), Background) << "no Topo: the background colour";
}

TEST_F(MapLayerCompositionTest, EachBoxRemovesExactlyItsLayer)
{
    for (int off = 0; off < 6; ++off) {
        Settings settings = settings_;
        settings.*Stack[off].box = false;
        const QImage composed = ComposeMapFrame(frame_, frames_, QImage(), settings);
        const QRgb ground = off == 0 ? Background : Stack[0].colour;
        for (int n = 1; n < 6; ++n) {
            EXPECT_EQ(composed.pixel(OwnPoint(n)), n == off ? ground : Stack[n].colour)
                << "box " << off << " off, layer " << n;
        }
        EXPECT_EQ(composed.pixel(OwnPoint(0)), ground);
    }
}

}  // namespace
}  // namespace nimbrel
