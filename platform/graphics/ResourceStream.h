#pragma once

// Read-only stream over a file embedded in the program with Qt's resource system.
//
// Embedding: a folder adds its files under the prefix "/res/<TYPE>" so that each lands at
// ":/res/<TYPE>/<NAME>", e.g. in CMake
//     qt_add_resources(mytarget "frame_res" PREFIX "/res/JPG" BASE res
//                      FILES res/VISTA_DEFAULTBACKGROUND.jpg)
// TResourceStream(HInstance, "vista_defaultbackground", "jpg") then finds it: type folder and
// file name are compared without regard to case, and a file name matches with or without
// its extension. RT_RCDATA ("RCDATA") and RT_BITMAP ("BITMAP") name the usual types.
//  - An absent resource raises EResNotFound ("Resource <NAME> not found").
//  - The module argument exists for the calling code's sake: there is one module, HInstance.
//  - Write raises EWriteError.

#include "platform/core/Exception.h"
#include "platform/core/Stream.h"

#include <cstdint>
#include <string>

using HINSTANCE = std::uintptr_t;
inline constexpr HINSTANCE HInstance = 1;
inline constexpr HINSTANCE MainInstance = HInstance;

inline constexpr const char* RT_RCDATA = "RCDATA";
inline constexpr const char* RT_BITMAP = "BITMAP";

class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

class TResourceStream : public TStream {
public:
    TResourceStream(HINSTANCE module, const std::string& name, const std::string& type);

    std::int64_t Size() const override { return static_cast<std::int64_t>(FData.size()); }
    std::int64_t Position() const override { return FPosition; }
    void SetPosition(std::int64_t value) override;
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;

    // The resource path that was found, e.g. ":/res/JPG/VISTA_DEFAULTBACKGROUND.jpg".
    const std::string& Path() const { return FPath; }

    // Whether a resource of that name and type exists (same matching rules).
    static bool Exists(const std::string& name, const std::string& type);

private:
    std::string FPath;
    std::string FData;
    std::int64_t FPosition = 0;
};
