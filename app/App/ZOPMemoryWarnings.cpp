#include "app/App/ZOPMemoryWarnings.h"

#include "app/Goods/Public/ZOPFBIGroupListTeamView.h"

void releaseReusePools() {
    ZOPFBIGroupListTeamView::receiveMemoryWarning();
}
