#pragma once

#include <QImage>

#include "fetch/radar/radar_layers.h"
#include "fetch/warning_kinds.h"
#include "settings/settings.h"

namespace nimbrel {

// Fills the whole picture with a colour (0x00BBGGRR).
void FillBitmap(QImage& bitmap, Colour colour);

// Draws an overlay onto the target, leaving out its key colour (the colour of its transparent
// index). Where the overlay is transparent it counts as black, so there it paints the target black
// unless the key colour is black. False, and nothing drawn, for an overlay without a transparent
// colour.
bool DrawTransparent(const platform::GifImage& overlay, QImage& target);

// Composes radar frame n (0 to 9) of 600 x 550 pixels (Format_RGB32) from the layers: the ground, the radar and
// map overlays, the warnings, range ring and legend, and the site and user dots. For the newest
// frame it also adds the warning kinds the warnings layer shows to `detected`.
QImage ComposeRadarFrame(int n, const RadarLayers& layers, const Settings& settings,
                         WarningKinds& detected);

}  // namespace nimbrel
