#pragma once

#include <string>

// Names shown for a Linux input device's keys, buttons and LEDs, made from
// libevdev's code names: "BTN_SOUTH" is "South", "KEY_PAGEDOWN" "Pagedown",
// "BTN_3" "Button 3", "LED_CAPSL" "Caps Lock".
std::string KeyName(int code);
std::string LedName(int code);

// Whether a key code is one of the joystick and gamepad buttons, which make a
// device a game controller.
bool IsJoystickButton(int code);
