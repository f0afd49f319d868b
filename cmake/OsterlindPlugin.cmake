# The plug-in: one shared-code static library (target Osterlind) that holds the
# DSP engines, the processor and the editor, and the VST3 module built on it.

juce_add_plugin(Osterlind
    PRODUCT_NAME "Osterlind"
    COMPANY_NAME "Quorvane"
    COMPANY_WEBSITE "${OSTERLIND_VENDOR_URL}"
    COMPANY_EMAIL ""
    BUNDLE_ID "com.Quorvane.Osterlind"
    VERSION "2"
    PLUGIN_MANUFACTURER_CODE Manu
    PLUGIN_CODE sdfa
    FORMATS VST3
    VST3_CATEGORIES Fx
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE)

juce_generate_juce_header(Osterlind)

# New source files join by being placed in one of these folders.
file(GLOB OSTERLIND_SOURCES CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/dsp/*.cpp"
    "${PROJECT_SOURCE_DIR}/processor/*.cpp"
    "${PROJECT_SOURCE_DIR}/editor/*.cpp")
target_sources(Osterlind PRIVATE ${OSTERLIND_SOURCES})

target_include_directories(Osterlind PUBLIC
    "${PROJECT_SOURCE_DIR}"
    "${PROJECT_SOURCE_DIR}/dsp"
    "${PROJECT_SOURCE_DIR}/processor"
    "${PROJECT_SOURCE_DIR}/editor")

target_compile_definitions(Osterlind PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    # Debian's JUCE expects the system codecs but its CMake files do not link
    # them; only WAV is ever decoded, so the compressed formats are left out.
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0)

target_link_libraries(Osterlind
    PRIVATE
        juce::juce_audio_processors
        juce::juce_audio_formats
        juce::juce_dsp
    PUBLIC
        juce::juce_recommended_config_flags)

# FFTW as the engine behind JUCE's FFT, and so behind the type stage's
# convolutions: several times faster than JUCE's own fallback. It is linked
# statically so that the bundle stays self-contained, and kept out of the
# module's exported symbols so that a host's own FFTW can neither be bound in
# its place nor see this copy. JUCE serialises its FFTW plan creation and
# destruction behind one lock, which covers every convolution loader thread;
# the planner hooks make the planner itself safe besides.
find_library(OSTERLIND_FFTW3F_STATIC NAMES libfftw3f.a REQUIRED)
find_library(OSTERLIND_FFTW3F_THREADS_STATIC NAMES libfftw3f_threads.a REQUIRED)
find_package(Threads REQUIRED)
target_compile_definitions(Osterlind PUBLIC JUCE_DSP_USE_STATIC_FFTW=1)
target_link_libraries(Osterlind PUBLIC
    "${OSTERLIND_FFTW3F_THREADS_STATIC}" "${OSTERLIND_FFTW3F_STATIC}" Threads::Threads)

# libsamplerate carries the tape model between the host rate and the rate the
# voicings were made at. Debian ships it only as a shared library, which the
# bundle loads from the system like its other system libraries.
find_package(PkgConfig REQUIRED)
pkg_check_modules(OSTERLIND_SAMPLERATE REQUIRED IMPORTED_TARGET samplerate)
target_link_libraries(Osterlind PUBLIC PkgConfig::OSTERLIND_SAMPLERATE)

if(TARGET osterlind_compressor)
    target_link_libraries(Osterlind PUBLIC osterlind_compressor)
endif()
if(TARGET OsterlindBinaryData)
    target_link_libraries(Osterlind PUBLIC OsterlindBinaryData)
endif()

# JUCE's module sources are compiled into this target too; the warnings are
# for the project's own files.
set_source_files_properties(${OSTERLIND_SOURCES} PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra")

# A missing symbol must fail the build, not the host's attempt to load the module.
target_link_options(Osterlind_VST3 PRIVATE "LINKER:--no-undefined" "LINKER:--exclude-libs,libfftw3f.a:libfftw3f_threads.a")

# A host needs only the module's exported entry points: the static symbol
# table of the delivered module is dead weight in the bundle.
target_link_options(Osterlind_VST3 PRIVATE "$<$<CONFIG:Release>:-s>")

# The bundle folder, for tools and tests that load it as a host would.
set(OSTERLIND_VST3_BUNDLE "$<TARGET_FILE_DIR:Osterlind_VST3>/../.." CACHE INTERNAL "")
