/*
 * Supplies the resource tests with a table that ties each resource name to its array, size and
 * source file name, plus a lookup by name. The entries use the BinaryData symbols directly and not
 * its lookup functions, so the tests can check those functions against it.
 */
#pragma once

#include <JuceHeader.h>

#include <cstring>

/** The embedded resources as the readers refer to them: by array and size
    constant, in the module's list order, with their source file names. */
struct EmbeddedResource
{
    const char* name;
    const char* fileName;
    const char* data;
    int size;
};

/* For bg_2_png this yields the name "bg_2_png", the array BinaryData::bg_2_png and the size
   BinaryData::bg_2_pngSize. A misspelt id therefore fails to compile. */
#define OSTERLIND_RESOURCE(id, file) EmbeddedResource { #id, file, BinaryData::id, BinaryData::id##Size }

/* The order matters: the list test compares entry i with BinaryData's entry i. As an inline
   variable, the table is one object shared by all the test sources. */
inline const EmbeddedResource embeddedResources[] = {
    OSTERLIND_RESOURCE (analysis_wav, "analysis.wav"),
    OSTERLIND_RESOURCE (KESTRANE_A_wav, "KESTRANE_A.wav"),
    OSTERLIND_RESOURCE (KESTRANE_B_wav, "KESTRANE_B.wav"),
    OSTERLIND_RESOURCE (KESTRANE_C_wav, "KESTRANE_C.wav"),
    OSTERLIND_RESOURCE (hysteresis_py, "hysteresis.py"),
    OSTERLIND_RESOURCE (VogieSemiBoldExpanded_ttf, "Vogie-SemiBoldExpanded.ttf"),
    OSTERLIND_RESOURCE (HP_Filter_x134_png, "HP Filter_x134.png"),
    OSTERLIND_RESOURCE (LP_Filter_x134_png, "LP Filter_x134.png"),
    OSTERLIND_RESOURCE (Sidechain_Button_png, "Sidechain_Button.png"),
    OSTERLIND_RESOURCE (bg_2_png, "bg_2.png"),
    OSTERLIND_RESOURCE (VU2_x77_png, "VU2_x77.png"),
    OSTERLIND_RESOURCE (VU1_x77_png, "VU1_x77.png"),
    OSTERLIND_RESOURCE (Osterlind_delete_55x55px_png, "Osterlind_delete_55x55px.png"),
    OSTERLIND_RESOURCE (Osterlind_left_55x55px_png, "Osterlind_left_55x55px.png"),
    OSTERLIND_RESOURCE (Osterlind_right_55x55px_png, "Osterlind_right_55x55px.png"),
    OSTERLIND_RESOURCE (Osterlind_save_55x55px_png, "Osterlind_save_55x55px.png"),
    OSTERLIND_RESOURCE (BIAS_x76_png, "BIAS_x76.png"),
    OSTERLIND_RESOURCE (Input_Gain_x129_png, "Input Gain_x129.png"),
    OSTERLIND_RESOURCE (Led2_png, "Led2.png"),
    OSTERLIND_RESOURCE (Knee_x129_png, "Knee_x129.png"),
    OSTERLIND_RESOURCE (Led_png, "Led.png"),
    OSTERLIND_RESOURCE (Output_Gain_x129_png, "Output Gain_x129.png"),
    OSTERLIND_RESOURCE (Release_x129_png, "Release_x129.png"),
    OSTERLIND_RESOURCE (Sidechain_Gain_x76_png, "Sidechain Gain_x76.png"),
    OSTERLIND_RESOURCE (Mix_x129_png, "Mix_x129.png"),
    OSTERLIND_RESOURCE (Sidechain_A_png, "Sidechain_A.png"),
    OSTERLIND_RESOURCE (Sidechain_B_png, "Sidechain_B.png"),
    OSTERLIND_RESOURCE (Sidechain_C_png, "Sidechain_C.png"),
    OSTERLIND_RESOURCE (StereoLink_Switch_png, "StereoLink_Switch.png"),
    OSTERLIND_RESOURCE (Threshold_x129_png, "Threshold_x129.png"),
};

#undef OSTERLIND_RESOURCE

/* Matches the exact name and returns a reference that stays valid for the whole run. */
inline const EmbeddedResource& embeddedResource (const char* name)
{
    for (const auto& r : embeddedResources)
        if (std::strcmp (r.name, name) == 0)
            return r;

    /* Initialised on the first miss and shared by later ones, so recognise a miss by its null data
       and zero size, not by its name. */
    static const EmbeddedResource none { name, "", nullptr, 0 };
    return none;
}
