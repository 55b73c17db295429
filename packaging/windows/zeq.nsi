; The ZEQ installer for 64-bit Windows.
;   makensis -DSTAGE=<folder with the programs> -DOUTFILE=<setup.exe> [-DHAVE_ZEQ_EXE] zeq.nsi
; STAGE holds zeq-cli.exe, README.md and examples\, and zeq.exe where the dialog is built.
; The installer puts them into Program Files\ZEQ, adds a Start-menu folder, an "Open with"
; entry for .dxf files and an uninstaller, and registers the uninstaller with Windows.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "x64.nsh"

!define PRODUCT "ZEQ"
!define VERSION "1.0.0.2"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZEQ"
!define PROGID "ZEQ.Drawing"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\ZEQ"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductName" "ZEQ 应用程序"
VIAddVersionKey /LANG=2052 "Comments" "型材截面质量特性计算软件"
VIAddVersionKey /LANG=2052 "FileDescription" "ZEQ 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "1, 0, 0, 2"
VIAddVersionKey /LANG=2052 "ProductVersion" "1, 0, 0, 2"
VIAddVersionKey /LANG=2052 "LegalCopyright" ""

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; The program that "Open with" starts: the dialog where it is built, otherwise the
; command-line tool in a console window that stays open to show the results.
!ifdef HAVE_ZEQ_EXE
  !define OPEN_COMMAND '"$INSTDIR\zeq.exe" "%1"'
  !define OPEN_ICON "$INSTDIR\zeq.exe,0"
!else
  !define OPEN_COMMAND '"$SYSDIR\cmd.exe" /k ""$INSTDIR\zeq-cli.exe" "%1""'
  !define OPEN_ICON "$INSTDIR\zeq-cli.exe,0"
!endif

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "ZEQ 需要 64 位 Windows。"
    Abort
  ${EndIf}
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "ZEQ"
  SetOutPath "$INSTDIR"
  File "${STAGE}\zeq-cli.exe"
  File "${STAGE}\README.md"
!ifdef HAVE_ZEQ_EXE
  File "${STAGE}\zeq.exe"
!endif
  SetOutPath "$INSTDIR\examples"
  File "${STAGE}\examples\*.dxf"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\ZEQ"
!ifdef HAVE_ZEQ_EXE
  CreateShortcut "$SMPROGRAMS\ZEQ\ZEQ.lnk" "$INSTDIR\zeq.exe"
!endif
  CreateShortcut "$SMPROGRAMS\ZEQ\ZEQ 命令行.lnk" "$SYSDIR\cmd.exe" \
      '/k "$INSTDIR\zeq-cli.exe" --help' "$INSTDIR\zeq-cli.exe" 0
  CreateShortcut "$SMPROGRAMS\ZEQ\卸载 ZEQ.lnk" "$INSTDIR\uninstall.exe"

  ; "Open with" for .dxf: a ProgID of its own, offered beside the file type's default,
  ; which stays as it was.
  WriteRegStr HKLM "Software\Classes\${PROGID}" "" "DXF 图形 (ZEQ)"
  WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "${OPEN_ICON}"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open" "FriendlyAppName" "ZEQ"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '${OPEN_COMMAND}'
  WriteRegStr HKLM "Software\Classes\.dxf\OpenWithProgids" "${PROGID}" ""

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "ZEQ 应用程序"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "${OPEN_ICON}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  DeleteRegValue HKLM "Software\Classes\.dxf\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKLM "Software\Classes\.dxf\OpenWithProgids"
  DeleteRegKey /ifempty HKLM "Software\Classes\.dxf"
  DeleteRegKey HKLM "Software\Classes\${PROGID}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  Delete "$SMPROGRAMS\ZEQ\ZEQ.lnk"
  Delete "$SMPROGRAMS\ZEQ\ZEQ 命令行.lnk"
  Delete "$SMPROGRAMS\ZEQ\卸载 ZEQ.lnk"
  RMDir "$SMPROGRAMS\ZEQ"

  Delete "$INSTDIR\examples\*.dxf"
  RMDir "$INSTDIR\examples"
  Delete "$INSTDIR\zeq.exe"
  Delete "$INSTDIR\zeq-cli.exe"
  Delete "$INSTDIR\README.md"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
