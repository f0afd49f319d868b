/*
 * Turns the argument list into Options through a table that gives each option its number of
 * values, whether it may repeat, and a handler. The handlers check their own values and write
 * straight into the caller's Options; checkCombination then judges the options as a whole.
 * Failures travel as juce::Result and the first one ends the parse, so after a failure Options may
 * be partly filled and should not be used. Nothing here opens a file or a plug-in. The help text
 * is written by hand and has to be kept in step with the table.
 */
#include "CommandLine.h"
#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
// Reads the text as a floating-point number, then accepts whole values alone: 512 passes, 2.5 does
// not. The limit of 1e9 keeps the cast within the range of int and also turns infinity away, while
// NaN fails the comparison with its own floor.
std::optional<int> parseInteger (const juce::String& text)
{
    const auto value = NumberText::parse (text);

    if (! value.has_value() || *value != std::floor (*value) || std::abs (*value) > 1.0e9)
        return {};

    return static_cast<int> (*value);
}

juce::File resolvePath (const juce::String& path)
{
    // getChildFile returns an absolute path unchanged and resolves a relative one against the
    // working directory, so both forms can be given.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

juce::Result badValue (const juce::String& option, const juce::String& value, const juce::String& expected)
{
    return juce::Result::fail ("bad value \"" + value + "\" for " + option + " (expected " + expected + ")");
}

// NAME=VALUE, as --set and --at take it.
juce::Result parseSetting (const juce::String& option, const juce::String& text, CommandLine::Setting& setting)
{
    // Splits at the first equals sign, so a value may contain more of them: "A=b=c" gives name "A"
    // and value "b=c". Spaces around both parts are dropped.
    const auto name = text.upToFirstOccurrenceOf ("=", false, false).trim();

    // Without an equals sign upToFirstOccurrenceOf returns the whole text, so an empty name alone
    // would not reveal the missing sign. An empty value, as in "A=", is accepted.
    if (! text.containsChar ('=') || name.isEmpty())
        return badValue (option, text, "NAME=VALUE");

    // Assigned after the checks, so a failed call leaves the setting as it was.
    setting = { name, text.fromFirstOccurrenceOf ("=", false, false).trim() };
    return juce::Result::ok();
}

// Rules that involve more than one option. They can run only after the whole command line has been
// read, since options may come in any order. A default-constructed File stands for a path that was
// not given. The order decides which message appears first: an empty command line is told about
// --plugin, not that there is nothing to do.
juce::Result checkCombination (const CommandLine::Options& options)
{
    if (options.plugin == juce::File())
        return juce::Result::fail ("--plugin PATH.vst3 is required");

    if (options.input != juce::File() && options.demoSeconds.has_value())
        return juce::Result::fail ("--in and --demo exclude each other");

    // The inequality catches both halves of the rule: an output without a source, and a source
    // without an output.
    if (options.rendersAudio() != (options.output != juce::File()))
        return juce::Result::fail ("--out goes together with --in or --demo");

    // Refused rather than ignored, so that nobody expects a resampled file. Beside --info alone, a
    // rate is let through.
    if (options.input != juce::File() && options.sampleRate.has_value())
        return juce::Result::fail ("--rate does not apply to --in, which renders at the file's own rate");

    if (! options.timedSettings.empty() && ! options.rendersAudio())
        return juce::Result::fail ("--at goes together with --in or --demo");

    // --set, --state-in and the like do not count as work, since they produce no result by
    // themselves.
    if (! options.printInfo && ! options.rendersAudio() && options.stateOut == juce::File())
        return juce::Result::fail ("nothing to do: give --info, --in/--demo with --out, or --state-out");

    return juce::Result::ok();
}
} // namespace

// Walks the arguments once, from left to right. Each option found in the table takes the values
// that follow it, and the loop then continues behind them. Options should arrive with its
// defaults, because options that are absent leave their fields untouched.
juce::Result CommandLine::parse (const juce::StringArray& arguments, Options& options)
{
    using Handler = std::function<juce::Result (const juce::StringArray&)>;

    struct Option
    {
        // The name has to match the argument exactly, including case; there are no short forms and
        // no --name=value spelling.
        juce::String name;
        int numValues;
        bool repeatable;
        // Receives exactly numValues strings. The loop checks that they exist, so handlers index
        // them without a test of their own.
        Handler handle;
    };

    // Most options take one value, or none.
    const auto single = [] (std::function<juce::Result (const juce::String&)> handle) -> Handler
    {
        return [handle] (const juce::StringArray& values) { return handle (values[0]); };
    };

    const auto path = [] (juce::File& target)
    {
        // Captures the caller's field through the reference parameter, so the handler remains
        // valid after this helper returns. The same holds for flag below.
        return [&target] (const juce::StringArray& values)
        {
            target = resolvePath (values[0]);
            return juce::Result::ok();
        };
    };

    const auto flag = [] (bool& target)
    {
        return [&target] (const juce::StringArray&)
        {
            target = true;
            return juce::Result::ok();
        };
    };

    // Built anew on each call because the handlers are bound to this call's options. They must not
    // be kept beyond it.
    const std::vector<Option> table {
        { "--help", 0, true, flag (options.showHelp) },
        { "--plugin", 1, false, path (options.plugin) },
        { "--info", 0, false, flag (options.printInfo) },
        { "--in", 1, false, path (options.input) },
        { "--out", 1, false, path (options.output) },
        { "--state-in", 1, false, path (options.stateIn) },
        { "--state-out", 1, false, path (options.stateOut) },
        { "--demo", 1, false, single ([&] (const juce::String& value)
          {
              const auto seconds = NumberText::parse (value);

              // Zero is refused, as it would leave nothing to render, while exactly 3600 is
              // accepted.
              if (! seconds.has_value() || *seconds <= 0.0 || *seconds > 3600.0)
                  return badValue ("--demo", value, "seconds, more than 0 and at most 3600");

              options.demoSeconds = *seconds;
              return juce::Result::ok();
          }) },
        { "--rate", 1, false, single ([&] (const juce::String& value)
          {
              const auto rate = NumberText::parse (value);

              // Both limits are included. The field stays empty when the option is absent, which
              // lets checkCombination tell a given rate from a default one.
              if (! rate.has_value() || *rate < 8000.0 || *rate > 384000.0)
                  return badValue ("--rate", value, "a sample rate from 8000 to 384000 Hz");

              options.sampleRate = *rate;
              return juce::Result::ok();
          }) },
        { "--block", 1, false, single ([&] (const juce::String& value)
          {
              const auto size = parseInteger (value);

              if (! size.has_value() || *size < 1 || *size > 65536)
                  return badValue ("--block", value, "a block size from 1 to 65536 samples");

              options.blockSize = *size;
              return juce::Result::ok();
          }) },
        { "--channels", 1, false, single ([&] (const juce::String& value)
          {
              const auto count = parseInteger (value);

              if (! count.has_value() || (*count != 1 && *count != 2))
                  return badValue ("--channels", value, "1 or 2");

              // When the option is absent, the field stays empty instead of holding a number, so
              // the default can depend on the source of the audio.
              options.channels = *count;
              return juce::Result::ok();
          }) },
        { "--set", 1, true, single ([&] (const juce::String& value)
          {
              CommandLine::Setting setting;

              if (auto result = parseSetting ("--set", value, setting); result.failed())
                  return result;

              // Settings are kept in command-line order and duplicates are not merged, so the same
              // name may occur twice in the list.
              options.settings.push_back (setting);
              return juce::Result::ok();
          }) },
        { "--at", 2, true, [&] (const juce::StringArray& values)
          {
              const auto seconds = NumberText::parse (values[0]);

              // Unlike --demo, a time of 0 is valid here and means the first block. The time is
              // not compared with the input's length at this point.
              if (! seconds.has_value() || *seconds < 0.0 || *seconds > 3600.0)
                  return badValue ("--at", values[0], "seconds, from 0 to 3600");

              TimedSetting timed { *seconds, {} };

              if (auto result = parseSetting ("--at", values[1], timed.setting); result.failed())
                  return result;

              // Added once both the time and the setting have passed, so the list holds complete
              // entries.
              options.timedSettings.push_back (timed);
              return juce::Result::ok();
          } },
    };

    juce::StringArray seen;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        const auto option = std::find_if (table.begin(), table.end(),
                                          [&] (const Option& o) { return o.name == argument; });

        if (option == table.end())
            return juce::Result::fail ("unknown option \"" + argument + "\" (see --help)");

        // Stops a second --out, for example, from silently replacing the first. --help may repeat
        // because setting its flag again changes nothing.
        if (! option->repeatable && seen.contains (argument))
            return juce::Result::fail (argument + " is given more than once");

        seen.add (argument);

        // The last value would be at i + numValues, which has to be a valid index. For "--at 1"
        // alone, i = 0 and 0 + 2 >= 2, so the call fails with "needs 2 values". An option without
        // values cannot fail here.
        if (i + option->numValues >= arguments.size())
            return juce::Result::fail (argument + (option->numValues == 1 ? " needs a value" : " needs "
                                                   + juce::String (option->numValues) + " values"));

        // Values are taken as they stand, even with leading dashes, so "--demo -5" reaches the
        // range check instead of being reported as an unknown option.
        const juce::StringArray values (arguments.strings.begin() + i + 1, option->numValues);
        // Skips the values just used; the loop's own increment then moves to the next option.
        i += option->numValues;

        if (auto result = option->handle (values); result.failed())
            return result;
    }

    // --help needs no other options, so the combination rules are skipped. The loop has finished
    // by now, so an unknown option or bad value beside --help is still an error.
    return options.showHelp ? juce::Result::ok() : checkCombination (options);
}

juce::String CommandLine::getUsage()
{
    // The raw string is interrupted once to insert defaultDemoRate, so that figure follows the
    // constant. The block size of 512 is typed in and has to be changed together with
    // Options::blockSize. The text must not contain a closing bracket directly followed by a
    // double quote, as that would end the literal.
    return juce::String (R"(Usage: osterlind-render --plugin PATH.vst3 [options]

Loads a VST3 plug-in through JUCE's VST3 hosting, as a DAW would, and shows
what it reports or renders audio through it offline.

  --plugin PATH.vst3   the VST3 bundle to load (required)
  --info               print one JSON object to stdout: name, vendor, version,
                       latencySamples, numPrograms, acceptsMidi, producesMidi,
                       hasEditor, layouts (monoToMono, stereoToStereo,
                       monoToStereo, stereoToMono: true when accepted) and
                       parameters in host order (index, name, label,
                       default as a normalised value, text of the current value)
  --in IN.wav          render this WAV file (at its own sample rate)
  --demo SECONDS       render a generated programme instead of a file (see below)
  --out OUT.wav        where the rendered audio goes: 32-bit float WAV at the
                       input's rate, exactly as long as the input
  --rate HZ            sample rate for --demo (default )" + juce::String (defaultDemoRate) + R"()
  --block N            host block size in samples (default 512)
  --channels 1|2       mono in/mono out or stereo in/stereo out (default: the
                       input file's channel count; stereo for --demo)
  --set "NAME=VALUE"   set a parameter by the name the host sees, with VALUE
                       written as the parameter's text shows it ("-6.000",
                       "On", "2x"); the plug-in converts the text. Repeatable.
                       A value that does not read back as given, to the
                       precision the parameter shows, is refused (out of
                       range, not one of the choices, not its words).
  --at SECONDS "NAME=VALUE"
                       change a parameter while rendering, as a DAW's
                       automation does: the value, read as --set reads it,
                       reaches the plug-in through the host's parameter queue
                       at the start of the block that holds that time in the
                       input (block floor(SECONDS * rate / N)). The host's own
                       "Bypass" parameter works the same way. Repeatable;
                       changes at the same block land in the order given.
  --state-in FILE      restore a state before anything else happens: a file
                       written by --state-out, or the plug-in's own state blob
                       (a preset file), which is handed to the plug-in as the
                       VST3 component state
  --state-out FILE     after processing, save the state as a VST3 host keeps
                       it in its session (component and controller state)
  --help               show this text

--set and --state-in take effect before the plug-in is prepared, as when a host
opens a saved session; --info prints after them, once the plug-in is prepared
(its latency is the one reported then, before any block is processed). The
names, values and times of --at are checked before then too, so a bad one is
refused before anything is rendered.

The demo programme is a 120 BPM loop made for a compressor to work on: a kick
drum on every beat (a sine falling from 150 Hz to 50 Hz with a fast decay,
-8 dBFS at its start), noise hi-hats on the off-beats (louder on the left) and
a sustained A minor chord (220, 261.63 and 329.63 Hz, each -26 dBFS)
underneath: about -5.5 dBFS peak and -18 dBFS RMS in all. The noise is seeded,
so every run gives the same signal; with --channels 1 its two channels are
mixed to one.

A one-line summary goes to stderr: blocks processed, the latency the plug-in
reports, and the input's and output's peak and RMS levels in dBFS, with the
number of samples that were not finite (NaN or infinite; the levels are those
of the finite samples).

Exit status: 0 on success; 2, with a one-line message, for a bad option, a
missing or unloadable bundle, an unreadable WAV or state file, an unknown
parameter name, a refused value, an --at time past the end of the input or an
output that cannot be written.
)");
}
