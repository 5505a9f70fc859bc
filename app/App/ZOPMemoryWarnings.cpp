#include "app/App/ZOPMemoryWarnings.h"

void releaseReusePools() {}
