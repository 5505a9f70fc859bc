#pragma once

#include "platform/services/Coordinate.h"

// The GCJ-02 / BD-09 conversion pair (the datum of the system map and most map apps, and the one of the
// Baidu map app). Each is applied once, without iteration: there and back does not return exactly.
services::Coordinate gcj02ToBd09(const services::Coordinate& gcj);
services::Coordinate bd09ToGcj02(const services::Coordinate& bd);
