# The Windows resources (icon, version information, manifest) linked into the programs.
# zeq-cli names its own file in the version information; the dialog's program, once it is
# built for Windows, takes the resources as they are.
enable_language(RC)
set(ZEQ_RESOURCE_DIR ${PROJECT_SOURCE_DIR}/res)

add_library(zeq_cli_resources OBJECT ${ZEQ_RESOURCE_DIR}/zeq.rc)
target_compile_definitions(zeq_cli_resources PRIVATE ZEQ_RC_CLI)
target_include_directories(zeq_cli_resources PRIVATE ${ZEQ_RESOURCE_DIR})
target_link_libraries(zeq-cli PRIVATE zeq_cli_resources)

if(TARGET zeq)
  add_library(zeq_resources OBJECT ${ZEQ_RESOURCE_DIR}/zeq.rc)
  target_include_directories(zeq_resources PRIVATE ${ZEQ_RESOURCE_DIR})
  target_link_libraries(zeq PRIVATE zeq_resources)
endif()

# A proof of the Win32 dialog: the section dialog from the template data, in native controls.
option(ZEQ_BUILD_WIN32_PROOF "Build the Win32 dialog proof (zeq_win32_proof.exe)" OFF)
if(ZEQ_BUILD_WIN32_PROOF)
  add_executable(zeq_win32_proof WIN32
    ${PROJECT_SOURCE_DIR}/src/ui/platform/win32/proof_main.cpp
    ${PROJECT_SOURCE_DIR}/src/ui/platform/win32/dlg_template_bytes.cpp
    ${ZEQ_RESOURCE_DIR}/section_dialog.cpp
    ${ZEQ_RESOURCE_DIR}/zeq.rc)
  target_include_directories(zeq_win32_proof PRIVATE ${PROJECT_SOURCE_DIR}/src/ui ${ZEQ_RESOURCE_DIR})
  target_link_options(zeq_win32_proof PRIVATE -municode)
endif()
