/*
 * Creates a uniquely named temporary folder, points environment variables into it and deletes it
 * on destruction.
 */
#include "ScratchHome.h"

#include <cstdlib>
#include <string>

ScratchHome::ScratchHome (const char* namePrefix)
{
    auto pattern = (std::filesystem::temp_directory_path() / (std::string (namePrefix) + "-XXXXXX")).string();

    // mkdtemp fills in the X's in place, so pattern then names the real folder.
    if (mkdtemp (pattern.data()) == nullptr)
        return;

    folder = pattern;
    setenv ("HOME", folder.c_str(), 1);
    setenv ("XDG_CONFIG_HOME", (folder / ".config").c_str(), 1);
    setenv ("XDG_DOCUMENTS_DIR", (folder / "Documents").c_str(), 1);
}

ScratchHome::~ScratchHome()
{
    if (isReady())
    {
        // Receives removal errors, which would otherwise throw inside the destructor.
        std::error_code ignored;
        std::filesystem::remove_all (folder, ignored);
    }
}
