#pragma once

// Registers the flash-sale screens by class name: the shop "ZOPFBITeamsViewController" (properties
// "category_id", "subCategory_id" and "preview", each 0 when missing) and the topic page
// "ZOPVuzSubjectViewController" (properties "topicId" and optionally "title"). Called once at launch.
void registerFlashSaleScreens();
