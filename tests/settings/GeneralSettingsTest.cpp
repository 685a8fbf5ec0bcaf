// The texts the general settings window shows for stored numbers, read back as OK reads them.

#include "settings/GeneralSettings.h"

#include "platform/Numeric.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>

namespace velmora {
namespace {

TEST(GeneralSettingsTexts, NumberTexts)
{
    const struct {
        float value;
        const char *text;
    } cases[] = {{5, "5"},         {0.5f, "0.5"},     {12.25f, "12.25"}, {0.18f, "0.18"},
                 {0, "0"},         {-2.5f, "-2.5"},   {1e8f, "1E+08"},   {1e-6f, "1E-06"},
                 {0.01f, "0.01"},  {5000, "5000"}};
    for (const auto &c : cases)
        EXPECT_EQ(ShortestText(c.value), QLatin1String(c.text)) << c.value;
    const struct {
        float value;
        const char *text;
    } variations[] = {{-2.5f, "2.5W"}, {0, "0E"}, {-0.0f, "0E"}, {7, "7E"}};
    for (const auto &c : variations)
        EXPECT_EQ(VariationText(c.value), QLatin1String(c.text)) << c.value;
}

// Whatever single a file holds, the text shown reads back as that same single, so opening the
// window and pressing OK stores what was there.
TEST(GeneralSettingsTexts, ShownNumbersReadBackUnchanged)
{
    QRandomGenerator random(15);
    for (int i = 0; i < 20000; ++i) {
        uint32_t bits = random.generate();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value))
            continue;
        const QString text = ShortestText(value);
        EXPECT_EQ(Single(LeadingNumber(text)), value) << text.toStdString();
    }
}

} // namespace
} // namespace velmora
