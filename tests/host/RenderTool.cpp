#include "RenderTool.h"

#include <iostream>

juce::StringArray RenderTool::Run::toolMessages() const
{
    const juce::String prefix ("osterlind-render: ");
    juce::StringArray messages;

    for (const auto& line : juce::StringArray::fromLines (standardError))
        if (line.startsWith (prefix))
            messages.add (line.substring (prefix.length()));

    return messages;
}

juce::String RenderTool::getBundlePath()
{
    return juce::File (OSTERLIND_BUNDLE).getFullPathName();
}

RenderTool::Run RenderTool::run (const juce::StringArray& arguments)
{
    // JUCE's child process reads one merged stream, so the shell sends the
    // tool's stderr to a file of its own.
    juce::TemporaryFile errorFile;

    // Answering whether the plug-in has an editor, JUCE's host opens one, and
    // the editor saves its size in JUCE's settings for all users, which live
    // in /var on Linux. A scratch /var in a mount namespace of the tool's own
    // keeps that out of the machine's settings. (Temporary file names hold no
    // quotes.)
    const auto redirect = "mount -t tmpfs tmpfs /var && exec \"$0\" \"$@\" 2>'"
                          + errorFile.getFile().getFullPathName() + "'";

    juce::StringArray command { "unshare", "--map-root-user", "--mount", "/bin/sh", "-c", redirect,
                                OSTERLIND_RENDER_TOOL };
    command.addArray (arguments);

    Run result;
    juce::ChildProcess process;

    if (! process.start (command, juce::ChildProcess::wantStdOut))
        return result;

    result.standardOutput = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    result.exitCode = static_cast<int> (process.getExitCode());
    result.standardError = errorFile.getFile().loadFileAsString();

    // Passed on, so that whatever the tool or the plug-in reports (JUCE's
    // assertion and leak messages among it) reaches the test's own output.
    std::cerr << result.standardError;
    return result;
}

juce::var RenderTool::info (const juce::StringArray& extraArguments)
{
    juce::StringArray arguments { "--plugin", getBundlePath(), "--info" };
    arguments.addArray (extraArguments);

    const auto result = run (arguments);

    if (result.exitCode != 0)
        return {};

    return juce::JSON::parse (result.standardOutput);
}
