# The layers of src/, top to bottom:
#
#   frame -> windows -> subsystems -> text -> platform interface
#
# This table is the whole rule. A file of a folder may include files of its
# own folder and of the folders named for it, nothing else; files directly
# in src/ count as the frame's. tests/layers/include_rule.cmake checks every
# #include of src/ against it, and src/CMakeLists.txt builds one static
# library per layer that links exactly the layers named for it, so a call
# the wrong way does not link. The native halves of the platform
# (platform/posix, platform/win32) are named for the frame alone, those of
# the windows (windows/posix, windows/win32) for no one: the frame reaches
# them through windows/current_windows.h. "orb.h" is the public header in
# include/.
set(orb_layer_folders frame windows windows/posix windows/win32 qso band forms calendar mult text
                      platform platform/posix platform/win32)

set(orb_uses_frame
    windows qso band forms calendar mult text platform platform/posix platform/win32 orb.h)
set(orb_uses_windows calendar forms text platform)
set(orb_uses_windows/posix windows calendar forms text platform)
set(orb_uses_windows/win32 windows calendar forms text platform)
# The subsystems, each with the others it uses.
set(orb_uses_qso mult text platform)
set(orb_uses_band calendar mult text platform)
set(orb_uses_forms calendar text platform)
set(orb_uses_calendar text platform)
set(orb_uses_mult text platform)
# The text toolkit beneath them all.
set(orb_uses_text platform)
# The platform: its interface, and each native half beside it.
set(orb_uses_platform)
set(orb_uses_platform/posix platform)
set(orb_uses_platform/win32 platform)

# The layers of tools/orb-host, top to bottom, held to the same two checks
# (the include test reads tools/orb-host with -DLAYERS=orb_host; its
# CMakeLists.txt builds a library per folder and a link check of each):
#
#   main.cc -> commands -> live, report -> check -> logs -> module -> files -> base
#
# commands: one file per command; live: the live terminal host's model,
# screen and links; report: the report's data, charts and HTML; check: the
# logs of a contest checked against each other; logs: reading, replaying and
# scoring a log, and the log formats written; module: the loaded module, its
# export table, the platform the host gives it and the core linked in; files:
# inputs, outputs, paths and processes; base: what every folder uses (user
# errors, options, shown text). Beside its own layers a folder names the
# folders of src/ it may include.
set(orb_host_layer_folders commands live report check logs module files base)
set(orb_host_uses_main commands live report check logs module files base windows text platform)
set(orb_host_uses_commands live report check logs module files base text platform)
set(orb_host_uses_live logs module files base text platform)
set(orb_host_uses_report check logs module files base text platform)
set(orb_host_uses_check logs module files base text platform)
set(orb_host_uses_logs module files base text platform)
set(orb_host_uses_module
    files base band calendar forms frame mult qso text platform platform/posix platform/win32 orb.h)
set(orb_host_uses_files base text platform platform/posix platform/win32)
set(orb_host_uses_base text platform)
