#pragma once

// Registers the flash-sale screens by class name: the topic page "ZOPVuzSubjectViewController" (properties
// "topicId" and optionally "title"). Called once at launch.
void registerFlashSaleScreens();
