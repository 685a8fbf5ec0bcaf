#include "records/ProgramState.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <new>

namespace velmora {
namespace {

// The record must start all zero however it comes to exist. Built over memory full of a
// pattern, any field left without an initialiser keeps the pattern and differs from the
// zero-filled reference.
TEST(ProgramStateTest, StartsAllZeroAndEmpty)
{
    alignas(ProgramState) std::array<std::byte, sizeof(ProgramState)> memory;
    memory.fill(std::byte{0xA5});
    auto *fresh = new (memory.data()) ProgramState;

    const ProgramState zero{};
    EXPECT_TRUE(*fresh == zero);
    // No repaint before the main window is ready, and the clock runs free.
    EXPECT_EQ(fresh->RepaintEnabled, 0);
    EXPECT_EQ(fresh->TimeSetByUser, 0);
    EXPECT_TRUE(fresh->GPSInfoLines[3].isEmpty());
    EXPECT_TRUE(fresh->DepartureTimes.isEmpty());

    fresh->~ProgramState();
}

// The diamond information window keeps a copy of the whole record while it is open and puts it
// back when it closes; whatever changed meanwhile, in any kind of field, must be undone.
TEST(ProgramStateTest, SavedCopyPutBackUndoesEveryChange)
{
    const ProgramState saved = State();

    ProgramState &state = State();
    state.SelectedJulianDay = 2460000.5;
    state.SelectedTimeOfDay = 13.5f;
    state.HighlightOn = -1;
    state.MarkedPoint = {50.5f, -1.25f};
    state.ShownDiamondTitle = QStringLiteral("Daily Tides");
    state.GPSInfoLines[2] = QStringLiteral("Waypt (HOME) 1.2M@045°T");
    state.DepartureTimes = {5.5f, 6.0f};
    state.DiamondDaySeries[144] = {2.5f, 270.0f, -6};
    state.DiamondDayPower[1] = 1.0;

    // Every caller reaches the same record.
    EXPECT_EQ(State().HighlightOn, -1);
    EXPECT_FALSE(State() == saved);
    // The copy shares nothing with the live record.
    EXPECT_NE(saved.GPSInfoLines[2], state.GPSInfoLines[2]);
    EXPECT_NE(saved.DepartureTimes, state.DepartureTimes);
    EXPECT_NE(saved.DiamondDaySeries[144].SlotOffset, state.DiamondDaySeries[144].SlotOffset);

    State() = saved;
    EXPECT_TRUE(State() == saved);
}

} // namespace
} // namespace velmora
