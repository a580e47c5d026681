# The web build's outputs, in build/web/ (see README: any static host serves that folder).
include_guard(GLOBAL)

# Programs run by node: the real disk through NODERAWFS, the exit code of main, and the module
# compiled synchronously (node has a fetch() the toolchain's loader would otherwise take for a
# browser's).
set(DK_NODE_LINK_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
    -sALLOW_MEMORY_GROWTH=1)

# The sound tool runs under node at build time (the toolchain's emulator) and writes the clips
# to the real disk, so the headless program reads the same clip lengths as the desktop.
if(TARGET synth_sounds)
  target_link_options(synth_sounds PRIVATE ${DK_NODE_LINK_OPTIONS})
endif()
