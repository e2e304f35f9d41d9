/*
 * Turns Linux key and LED codes into display text and sorts out the codes that mark a game
 * controller. Both name functions ask libevdev for the code's symbol, strip its prefix and pass
 * the rest to one shared formatter; a code without a symbol is shown in hex instead. Words that go
 * through Qt's translation come back in Windows-1252.
 */
#include "EventCodeNames.h"

#include "Cp1252.h"

#include <QCoreApplication>
#include <cctype>
#include <cstdio>
#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>
#include <string_view>

namespace
{
// "SOUTH" -> "South", "TRIGGER_HAPPY1" -> "Trigger happy1"; a bare number
// -> "Button 3".
std::string Friendly(std::string_view rest)
{
    // Starting from false for an empty rest keeps it from counting as a number.
    bool digits = !rest.empty();
    for (const char c : rest)
        digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (digits)
        //: A game controller's button that has only a number (%1)
        return ToCp1252(
            QCoreApplication::translate("EventCodeNames", "Button %1")
                .arg(QString::fromLatin1(rest.data(), static_cast<qsizetype>(rest.size()))));
    std::string name;
    for (const char c : rest)
    {
        if (c == '_')
            name.push_back(' ');
        else if (name.empty())
            name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        else
            name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // Needs no ToCp1252, since libevdev's names are plain ASCII.
    return name;
}

std::string Unnamed(const char* kind, int code)
{
    char text[32];
    // Pads to at least three hex digits: kind "LED" and code 11 give "LED 0x00b".
    std::snprintf(text, sizeof text, "%s 0x%03x", kind, code);
    return text;
}
} // namespace

std::string KeyName(int code)
{
    const char* name = libevdev_event_code_get_name(EV_KEY, static_cast<unsigned int>(code));
    if (name == nullptr)
        return Unnamed("Button", code);
    std::string_view text(name);
    for (const std::string_view prefix : {std::string_view("BTN_"), std::string_view("KEY_")})
    {
        // The size check leaves a symbol that is nothing but its prefix whole, so Friendly gets at
        // least one character.
        if (text.substr(0, prefix.size()) == prefix && text.size() > prefix.size())
            return Friendly(text.substr(prefix.size()));
    }
    return std::string(text);
}

std::string LedName(int code)
{
    // The kernel's abbreviations read badly when only the prefix goes.
    switch (code)
    {
    case LED_NUML:
        return ToCp1252(QCoreApplication::translate("EventCodeNames", "Num Lock"));
    case LED_CAPSL:
        return ToCp1252(QCoreApplication::translate("EventCodeNames", "Caps Lock"));
    case LED_SCROLLL:
        return ToCp1252(QCoreApplication::translate("EventCodeNames", "Scroll Lock"));
    default:
        break;
    }
    const char* name = libevdev_event_code_get_name(EV_LED, static_cast<unsigned int>(code));
    if (name == nullptr)
        return Unnamed("LED", code);
    const std::string_view text(name);
    if (text.substr(0, 4) == "LED_" && text.size() > 4)
        return Friendly(text.substr(4));
    return std::string(text);
}

bool IsJoystickButton(int code)
{
    // Both ranges include their ends. Mouse buttons (from 0x110) lie below the first, which starts
    // at 0x120, and pen and touch tools (from 0x140) above its end at 0x13e.
    return (code >= BTN_JOYSTICK && code <= BTN_THUMBR) ||
           (code >= BTN_TRIGGER_HAPPY && code <= BTN_TRIGGER_HAPPY40);
}
