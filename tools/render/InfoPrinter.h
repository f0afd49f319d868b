#pragma once

#include "PluginHost.h"

/** What --info prints: the plug-in as a host sees it, as one JSON object. */
class InfoPrinter
{
public:
    /** The layouts must have been probed before the plug-in was prepared. */
    static juce::var describe (const PluginHost& host, const PluginHost::LayoutSupport& layouts);

    /** The same on one line, for stdout. */
    static juce::String toJson (const PluginHost& host, const PluginHost::LayoutSupport& layouts);
};
