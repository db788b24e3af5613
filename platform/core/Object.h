#pragma once

// Root of the component classes: every event sender is a TObject, and "is it a ..." is a
// dynamic_cast.
class TObject {
public:
    virtual ~TObject() = default;

protected:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
};
