#pragma once

// Empties the reuse pools that views keep across screens, when memory runs short. Each subsystem whose views
// keep such a pool adds its call here, one line each.
void releaseReusePools();
