#pragma once

// Points the cart's prompts at the key window's HUD (errors 1.5 s, messages 1.0 s) and at the alert view.
void installShopCarPrompts();
