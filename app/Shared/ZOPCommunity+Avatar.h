#pragma once

#include <string>

#include "app/Model/ZOPCommunity.h"
#include "platform/ui/drawing/Image.h"

// The community's placeholder picture: a round tag of its name, drawn once and then kept in the remote-image
// loader's cache (memory and disk) under the community's id.

// The cache key of a community's placeholder: "ZOPCommunityAvatar_<id>".
std::string defaultAvatarImageKey(const ZOPCommunity& community);
// The cached picture, or the tag of the community's title, stored in the cache before it is returned.
ui::Image defaultAvatarImage(const ZOPCommunity& community);
