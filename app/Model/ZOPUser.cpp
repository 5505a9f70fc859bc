#include "app/Model/ZOPUser.h"

#include "app/Foundation/Categories/NSString+Common.h"

std::string ZOPUser::score() const {
    return moneyString(rawScore);
}
