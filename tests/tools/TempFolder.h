/*
 * Gives a test its own place on disk: the constructor makes the folder, Path and Write work inside
 * it, and the destructor clears it away.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

// A fresh folder under the system's temp folder, removed with everything in it.
class TTempFolder {
public:
    TTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wordkite-XXXXXX").string();
        // mkdtemp writes the unique name over the X's, so it needs the string's own buffer.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
        FPath = pattern;
    }
    ~TTempFolder() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::string Path(const std::string& name) const { return (FPath / name).string(); }

    std::string Write(const std::string& name, const std::string& content) const {
        const std::string path = Path(name);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!file) throw std::runtime_error("cannot write " + path);
        return path;
    }

private:
    std::filesystem::path FPath;
};
