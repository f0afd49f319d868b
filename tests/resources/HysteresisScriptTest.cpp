/*
 * Runs the embedded hysteresis.py in a Python 3 process and checks its printed numbers. The
 * fixture writes the script and its input into a scratch folder, runs it through a shell, and
 * returns one string per output line. The tests then compare solver modes with each other or look
 * for exact zeros.
 */
#include "ResourceTable.h"

#include <gtest/gtest.h>

namespace
{
/** Runs the embedded script's command line on the input lines and returns
    its output lines; fails the test when the script does not finish cleanly. */
class HysteresisScript : public ::testing::Test
{
protected:
    juce::StringArray run (const juce::String& arguments, const juce::StringArray& input)
    {
        const auto script = folder.getChildFile ("hysteresis.py");
        const auto in = folder.getChildFile ("in.txt"), out = folder.getChildFile ("out.txt");
        script.replaceWithData (BinaryData::hysteresis_py, (size_t) BinaryData::hysteresis_pySize);
        in.replaceWithText (input.joinIntoString ("\n") + "\n");

        juce::ChildProcess process;
        // The shell handles the redirections, so input and output go through files and only the
        // error stream uses a pipe. Each path is quoted because it may contain spaces.
        const auto command = juce::String (OSTERLIND_PYTHON3).quoted() + " " + script.getFullPathName().quoted() + " "
                             + arguments + " < " + in.getFullPathName().quoted() + " > " + out.getFullPathName().quoted();

        if (! process.start (juce::StringArray { "/bin/sh", "-c", command }, juce::ChildProcess::wantStdErr))
        {
            ADD_FAILURE() << "cannot start " << command;
            return {};
        }

        // Reads until the error stream closes before waiting, since a child blocked on a full pipe
        // would never finish. The 30 second limit therefore starts only after that.
        const auto errors = process.readAllProcessOutput();
        EXPECT_TRUE (process.waitForProcessToFinish (30000));
        EXPECT_EQ (process.getExitCode(), 0u) << errors;

        juce::StringArray lines;
        // Trimming the final newline keeps it from adding an empty line to the counts.
        lines.addLines (out.loadFileAsString().trimEnd());
        return lines;
    }

    static juce::StringArray sine (int n, double amplitude, double cyclesPerSample)
    {
        juce::StringArray lines;

        for (int i = 0; i < n; ++i)
            lines.add (juce::String (amplitude * std::sin (juce::MathConstants<double>::twoPi * cyclesPerSample * i), 17));

        return lines;
    }

    // Must stay declared before folder, whose initialiser uses it. It supplies an unused path, at
    // which SetUp creates a directory.
    juce::TemporaryFile scratch;
    juce::File folder { scratch.getFile() };

    void SetUp() override { ASSERT_TRUE (folder.createDirectory()); }
    void TearDown() override { folder.deleteRecursively(); }
};
} // namespace

TEST_F (HysteresisScript, UnsetSolverHoldsTheMagnetisationAtZero)
{
    const auto output = run ("--mode unset --fs 96000", sine (16, 0.5, 0.01));
    ASSERT_EQ (output.size(), 16);

    for (const auto& line : output)
        EXPECT_EQ (line, "0.0");
}

TEST_F (HysteresisScript, SolversAgreeOnASlowSine)
{
    // The trapezoidal step uses T/1.9, so Newton-Raphson runs a few percent
    // above the explicit solvers; each pair of like solvers agrees closely.
    const auto input = sine (200, 0.5, 1000.0 / 96000.0);
    const auto solve = [&] (int mode)
    {
        const auto lines = run ("--mode " + juce::String (mode) + " --drive 0.1 --width 0.1 --sat 0 --fs 96000", input);
        std::vector<double> m;

        for (const auto& line : lines)
            m.push_back (line.getDoubleValue());

        EXPECT_EQ (m.size(), input.size()) << "mode " << mode;
        // Pads or cuts the result after the size check has reported, so the comparison loop can
        // index all four vectors even when a run printed too few lines.
        m.resize ((size_t) input.size());
        return m;
    };

    const auto rk2 = solve (0), rk4 = solve (1), nr4 = solve (2), nr8 = solve (3);
    const auto peak = std::abs (*std::max_element (rk4.begin(), rk4.end(), [] (double a, double b) { return std::abs (a) < std::abs (b); }));
    // The tolerances below are fractions of peak, so an output near zero would make agreement
    // meaningless.
    EXPECT_GT (peak, 0.01);

    for (size_t i = 0; i < rk4.size(); ++i)
    {
        EXPECT_NEAR (rk2[i], rk4[i], 1.0e-2 * peak) << i;
        EXPECT_NEAR (nr4[i], nr8[i], 1.0e-9 * peak) << i;
        EXPECT_NEAR (nr4[i], rk4[i], 0.1 * peak) << i;
    }
}

TEST_F (HysteresisScript, DerivativeVanishesForAStillField)
{
    // The rows differ in their first two values but share a zero in the third, and the result must
    // be zero for both.
    const auto output = run ("--dmdt", { "0 0 0", "0.1 0.3 0" });
    ASSERT_EQ (output.size(), 2);

    for (const auto& line : output)
        EXPECT_EQ (line.getDoubleValue(), 0.0) << line;
}
