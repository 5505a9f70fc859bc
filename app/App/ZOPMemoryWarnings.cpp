/*
 * Passes a memory warning on to the goods and home subsystems.
 */
#include "app/App/ZOPMemoryWarnings.h"

#include "app/Goods/Public/ZOPFBIGroupListTeamView.h"
#include "app/Home/Public/ZOPHomeScreens.h"

void releaseReusePools() {
    ZOPFBIGroupListTeamView::receiveMemoryWarning();
    releaseHomeReusePools();
}
