/*
 * Compares a newly created display with its design: places, fonts, colours and texts of the
 * labels, panels and window. Other tests vary the settings before creation, or the background
 * colour after it, and check which controls follow. None of them shows the window, so hidden state
 * is read from each control's own flag.
 */
#include <QFontInfo>
#include <QLabel>

#include "form1_fixture.h"

namespace nimbrel {
namespace {

using testing_support::Form1Test;
using testing_support::TestForm1;

struct LabelDesign {
    const char* name;
    // A pointer to member names the label without a display at hand, so one constant table serves
    // whichever instance a test creates.
    QLabel* TForm1::*label;
    QRect geometry;
    // Pixels, not points, so the expected size does not depend on the screen's resolution.
    int fontPixels;
    bool bold;
    QColor colour;
    bool opaque;
    bool sizedToText = false;  // only its place is a design value
};

const QColor White(255, 255, 255);
const QColor Aqua(0, 255, 255);

// Places are relative to each label's parent, which is why Label2 and TempLab1 can both start at
// 0,0. The TempLab rows follow each other without gaps: the first ends at 180, where the second
// starts, and TempLab6 ends at 300 + 30 = 330, the height of TemperaturePanel.
const LabelDesign Labels[] = {
    {"LastRadarLab1", &TForm1::LastRadarLab1, {50, 565, 381, 15}, 12, true, White, true},
    {"WarningLab1", &TForm1::WarningLab1, {20, 25, 320, 37}, 32, true, {253, 0, 0}, false},
    {"WarningLab2", &TForm1::WarningLab2, {20, 70, 468, 37}, 32, true, {255, 255, 0}, false},
    {"WarningLab3", &TForm1::WarningLab3, {20, 115, 494, 37}, 32, true, {255, 165, 0}, false},
    {"WarningLab4", &TForm1::WarningLab4, {20, 160, 319, 37}, 32, true, {245, 222, 179}, false},
    {"LoadingLab", &TForm1::LoadingLab, {145, 380, 357, 55}, 48, false, {255, 0, 0}, false},
    {"HintLab", &TForm1::HintLab, {50, 586, 530, 15}, 12, true, {255, 255, 0}, true, true},
    {"Label2", &TForm1::Label2, {0, 0, 400, 75}, 53, false, White, false},
    {"Label6", &TForm1::Label6, {0, 225, 400, 60}, 53, false, White, false},
    {"TempLab1", &TForm1::TempLab1, {0, 0, 400, 180}, 160, false, Aqua, false},
    {"TempLab2", &TForm1::TempLab2, {0, 180, 400, 30}, 27, false, Aqua, false},
    {"TempLab3", &TForm1::TempLab3, {0, 210, 400, 30}, 27, false, Aqua, false},
    {"TempLab4", &TForm1::TempLab4, {0, 240, 400, 30}, 27, false, Aqua, false},
    {"TempLab5", &TForm1::TempLab5, {0, 270, 400, 30}, 27, false, Aqua, false},
    {"TempLab6", &TForm1::TempLab6, {0, 300, 400, 30}, 27, false, Aqua, false},
};

TEST_F(Form1Test, LabelsHaveTheirDesignValues)
{
    TestForm1& form = Form();
    for (const LabelDesign& design : Labels) {
        const QLabel* label = form.*design.label;
        SCOPED_TRACE(design.name);
        if (design.sizedToText) {
            EXPECT_EQ(label->pos(), design.geometry.topLeft());
            // The width of the text depends on how the font is rendered, so the label only has to
            // be large enough for it; the 530 by 15 in the table is not compared.
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
            EXPECT_GE(label->height(), label->fontMetrics().height());
        } else {
            EXPECT_EQ(label->geometry(), design.geometry);
        }
        EXPECT_EQ(label->font().pixelSize(), design.fontPixels);
        EXPECT_EQ(label->font().bold(), design.bold);
        // QFontInfo tells which font is really used, while QFont would just repeat the requested
        // name. Where Liberation Sans is not installed, this line fails.
        EXPECT_EQ(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), design.colour);
        EXPECT_EQ(label->autoFillBackground(), design.opaque);
    }
}

TEST_F(Form1Test, PanelsAndImageHaveTheirDesignPlaces)
{
    TestForm1& form = Form();
    EXPECT_EQ(form.Image1->geometry(), QRect(14, 9, 600, 550));
    EXPECT_EQ(form.Image1->parentWidget(), form.Panel1);
    EXPECT_EQ(form.ClockPanel->size(), QSize(400, 285));
    EXPECT_EQ(form.TemperaturePanel->size(), QSize(400, 330));
    // The height of 150 equals the gap between Label2, which ends at 75, and Label6, which starts
    // at 225.
    EXPECT_EQ(form.Label4->geometry().size(), QSize(400, 150));
    EXPECT_EQ(form.Label4->parentWidget(), form.ClockPanel);
    EXPECT_EQ(form.TempLab6->parentWidget(), form.TemperaturePanel);
    EXPECT_TRUE(form.PaintPanel->isHidden());
}

TEST_F(Form1Test, WindowCoversTheDesktopBorderlessAndOnTop)
{
    TestForm1& form = Form();
    // This is the DesktopSize the fixture puts into the state, not the size of the screen the test
    // runs on.
    EXPECT_EQ(form.geometry(), QRect(0, 0, 1920, 1080));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form.windowTitle(), QStringLiteral(" Nimbrel"));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(Qt::black));
}

TEST_F(Form1Test, CreationClearsTheTexts)
{
    TestForm1& form = Form();
    for (QLabel* label : {form.WarningLab1, form.WarningLab2, form.WarningLab3, form.WarningLab4,
                          form.LastRadarLab1}) {
        EXPECT_TRUE(label->text().isEmpty());
    }
    for (const QLabel* label : form.TempLabs()) {
        EXPECT_TRUE(label->text().isEmpty());
        // isHidden is used because the window was never shown: isVisible would be false for every
        // child and prove nothing.
        EXPECT_TRUE(label->isHidden());
    }
    EXPECT_EQ(form.LoadingLab->text(), QStringLiteral("Loading Radar 1"));
    EXPECT_EQ(form.HintLab->text(),
              QStringLiteral("C = Config    Z = Zoom    M = More    F1 = Help    A = About    "
                             "Up/Down Arrow = Change Temp Site"));
    EXPECT_FALSE(form.Session().CompactScreen());
}

TEST_F(Form1Test, LoadingTextAndHintsFollowTheSettings)
{
    const struct {
        bool radar, hints;
    } cases[] = {{true, true}, {true, false}, {false, true}};
    for (const auto& c : cases) {
        state.settings.ShowRadar = c.radar;
        state.settings.ShowHints = c.hints;
        // Form would hand back the display of the previous round, so each round needs a new one to
        // see its settings.
        TestForm1& form = Recreate();
        EXPECT_EQ(form.LoadingLab->isHidden(), !c.radar);
        // The hints need both settings: in the third case they are switched on but stay hidden
        // because the radar is off.
        EXPECT_EQ(form.HintLab->isHidden(), !(c.radar && c.hints));
    }
}

TEST_F(Form1Test, BackgroundColourReachesThePanelsButNotTheWarnings)
{
    TestForm1& form = Form();
    // The lowest byte is red and the third is blue: 00 gives 0, 80 gives 128 and FF gives 255.
    form.SetBackgroundColor(0x00FF8000);  // 0,128,255
    const QColor colour(0, 128, 255);
    for (const QWidget* widget :
         {static_cast<QWidget*>(&form), form.Panel1, form.ClockPanel, form.TemperaturePanel,
          static_cast<QWidget*>(form.Label2), static_cast<QWidget*>(form.Label4),
          static_cast<QWidget*>(form.Label6), static_cast<QWidget*>(form.TempLab1),
          static_cast<QWidget*>(form.TempLab6), static_cast<QWidget*>(form.LastRadarLab1)}) {
        EXPECT_EQ(widget->palette().color(QPalette::Window), colour);
    }
    for (const QLabel* label : {form.WarningLab1, form.LoadingLab, form.HintLab, form.PaintPanel}) {
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::black));
    }
    // Only the background role changes; the text keeps its design colour.
    EXPECT_EQ(form.TempLab1->palette().color(QPalette::WindowText), Aqua);
}

}  // namespace
}  // namespace nimbrel
