/*
 * Holds the single notifier, created on its first call.
 */
#include "records/GpsFixNotices.h"

namespace velmora {

GpsFixNotifier &GpsFixNotices()
{
    static GpsFixNotifier notifier;
    return notifier;
}

} // namespace velmora
