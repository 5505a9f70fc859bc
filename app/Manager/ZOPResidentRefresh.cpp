#include "app/Manager/ZOPResidentRefresh.h"

#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"

void ZOPResidentRefresh::afterPayment() {
    if (!ZOPSettings::sharedInstance().currentUser()) return;
    // lifetime: the resident's state belongs to the program, not to the screen that paid.
    ZOPNetAPIManager::sharedManager().autologinWithBlock({});
}
