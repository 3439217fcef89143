#pragma once

// The cable gestures of one voice area (the module panels provide them):
// the area ends a running one when the patch leaves its special modes, and
// tells it around each scroll, which moves the pixels under what it drew.
class CCableDragInterface {
public:
    virtual ~CCableDragInterface() = default;
    virtual void Cancel() = 0;
    virtual void AreaWillScroll() = 0;
    virtual void AreaDidScroll() = 0;
};
