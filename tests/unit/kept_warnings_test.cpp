/*
 * Checks when KeptWarnings lets go of a warning and which notice RefreshNoticeText gives for
 * failed refreshes. Replace sets the kinds with their expiries, and DropExpired, given the current
 * time, returns whether it removed anything.
 */
#include "session/kept_warnings.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

const QDateTime Noon(QDate(2025, 1, 21), QTime(12, 0), Qt::UTC);

TEST(KeptWarnings, EachKindGoesAtItsOwnExpiryAndAKindWithoutOneStaysUntilReplaced)
{
    KeptWarnings kept;
    kept.Replace({.Tornado = true, .SevereThunderstorm = true, .FlashFlood = true},
                 {.Tornado = Noon.addSecs(600), .SevereThunderstorm = Noon.addSecs(60)});

    // The boundary is inclusive: at 59 seconds the thunderstorm warning stays, at exactly 60 it
    // goes, while the tornado warning waits for its own 600.
    EXPECT_FALSE(kept.DropExpired(Noon.addSecs(59)));
    EXPECT_TRUE(kept.DropExpired(Noon.addSecs(60)));
    EXPECT_TRUE(kept.Kinds().Tornado);
    EXPECT_FALSE(kept.Kinds().SevereThunderstorm);
    EXPECT_TRUE(kept.DropExpired(Noon.addSecs(601)));
    EXPECT_FALSE(kept.Kinds().Tornado);
    EXPECT_TRUE(kept.Kinds().FlashFlood) << "a warnings picture tells no expiry";
    // Even a day later the flash flood warning, given no expiry, is still there to keep.
    EXPECT_FALSE(kept.DropExpired(Noon.addDays(1)));

    kept.Replace({});
    EXPECT_FALSE(kept.Kinds().Any()) << "an answer of clear skies replaces everything";
}

TEST(RefreshNoticeText, SaysWhatCouldNotBeRefreshed)
{
    struct Case {
        bool radarStale;
        bool warningsUnknown;
        const char* text;
    };
    // Two failures share one sentence; none gives an empty text.
    for (const Case& c : {Case{false, false, ""},
                          Case{true, false, "Radar could not be refreshed"},
                          Case{false, true, "Warnings unavailable"},
                          Case{true, true, "Radar and warnings could not be refreshed"}}) {
        EXPECT_EQ(RefreshNoticeText(c.radarStale, c.warningsUnknown), QString::fromLatin1(c.text));
    }
}

}  // namespace
}  // namespace nimbrel
