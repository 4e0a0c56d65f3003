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
