#pragma once
// A tidal diamond: a charted point with the stream's direction and its spring and neap rates
// for every hour from six hours before to six hours after high water at its reference port.
// The record is also the 196-byte record of the ".l25" diamond files: 49 little-endian singles.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <array>
#include <cstdint>

namespace velmora {

struct Diamond {
    static constexpr int RecordSize = 196;
    static constexpr int kHourSlots = 14; // slot s (1..13) is HW + (s - 7); slot 0 carries no hour
    // Columns of StreamTable.
    static constexpr int kDirection = 0;  // degrees
    static constexpr int kSpringRate = 1; // knots
    static constexpr int kNeapRate = 2;   // knots

    float chartNumber = 0;
    float DiaRef = 0;
    float RefPort = 0; // number of the reference port; a whole number
    float Sprange = 0; // metres
    float Nprange = 0; // metres
    float lat = 0;
    float Lon = 0;
    // StreamTable[slot][column]. On file the columns follow each other: 14 directions, then 14
    // spring rates, then 14 neap rates.
    std::array<std::array<float, 3>, kHourSlots> StreamTable{};

    QByteArray ToBytes() const;
    // Missing bytes of a short record read as 0.
    static Diamond FromBytes(QByteArrayView bytes);

    friend bool operator==(const Diamond &, const Diamond &) = default;
};

// The diamonds in use. Entry 0 is reserved and all zero; the diamonds stand at 1 to the last
// index, which is where every reader starts, so an area without diamonds leaves entry 0 alone.
QList<Diamond> &Diamonds();

// The distinct reference ports of Diamonds(), in order of first use, at 1 to the last index;
// entry 0 is reserved and 0.
QList<int16_t> &RefPortList();

} // namespace velmora
