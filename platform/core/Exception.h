#pragma once

#include <exception>
#include <string>
#include <utility>

// Base of every error the program raises on purpose. Header-only and free of Qt,
// so the dictionary, the tools and the command line can use it without the GUI.
// The message can be replaced on the way up, which callers use to turn a
// low-level failure into the text the user should see.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}

    const std::string& Message() const noexcept { return FMessage; }
    void SetMessage(std::string message) { FMessage = std::move(message); }

    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};
