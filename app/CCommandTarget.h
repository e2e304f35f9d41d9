#pragma once

// A window that carries out commands. The frame offers every command to the
// list window first and handles it itself only when the list window does not.
class CCommandTarget
{
public:
    struct State
    {
        bool enabled = true;
        bool checked = false;
    };

    virtual ~CCommandTarget() = default;
    // True when the command was handled.
    virtual bool OnCommand(int id) = 0;
    // True when this target handles the command; state then says whether it
    // is available now and whether its menu entry carries a check mark.
    virtual bool QueryCommand(int id, State& state) const = 0;
};
