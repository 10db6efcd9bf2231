; StartThroughShell: has Explorer's desktop open a program, as a double
; click on it would. The desktop's shell view (IShellWindows::FindWindowSW
; with SWC_DESKTOP) hands out the Shell object of the Explorer showing it,
; whose IShellDispatch2::ShellExecute runs in Explorer's process: the program
; starts as the signed-in user, without the rights of an installer that runs
; elevated, whoever typed the password at the UAC prompt.
;
;   Push "C:\...\program.exe"
;   Call StartThroughShell
;   Pop $0   ; "ok", or the step that failed and its HRESULT
;
; The installer is 64-bit: a VARIANT (24 bytes) passed by value goes, as
; every argument larger than 8 bytes in the x64 calling convention, as the
; address of a copy the callee may change; each argument has its own.

!define CLSID_ShellWindows "{9BA05972-F6A8-11CF-A442-00A0C90A8F39}"
!define IID_IShellWindows "{85CB6900-4D95-11CF-960C-0080C7F4EE85}"
!define IID_IServiceProvider "{6D5140C1-7436-11CE-8034-00AA006009FA}"
!define SID_STopLevelBrowser "{4C96BE40-915C-11CF-99D3-00AA004AE837}"
!define IID_IShellBrowser "{000214E2-0000-0000-C000-000000000046}"
!define IID_IDispatch "{00020400-0000-0000-C000-000000000046}"
!define IID_IShellFolderViewDual "{E7A1AF80-4D96-11CF-960C-0080C7F4EE85}"
!define IID_IShellDispatch2 "{A4C6892C-3BA9-11D2-9DEA-00C04FB16162}"

; Vtable slots (IUnknown's three first; IDispatch's four next on dual
; interfaces).
!define SLOT_QueryInterface 0
!define SLOT_Release 2
!define SLOT_FindWindowSW 15
!define SLOT_QueryService 3
!define SLOT_QueryActiveShellView 15
!define SLOT_GetItemObject 15
!define SLOT_get_Application 7
!define SLOT_ShellExecute 31

!define SWC_DESKTOP 8
!define SWFO_NEEDDISPATCH 1
!define SVGIO_BACKGROUND 0
!define CLSCTX_ALL 23
!define VT_BSTR 8

; ${ShellStep} NAME CALL: runs the call while no step has failed, the
; HRESULT in $0; a failure, or a null interface in OUT, names the step.
!macro ShellStep name call out
  ${If} $R9 == "ok"
    System::Call '${call} i .r0'
    ${If} $0 != 0
    ${OrIf} ${out} == 0
      IntFmt $0 "0x%08X" $0
      StrCpy $R9 "${name} $0"
    ${EndIf}
  ${EndIf}
!macroend
!define ShellStep "!insertmacro ShellStep"

; A VARIANT of type VT_BSTR holding TEXT, in memory of its own; its address
; in OUT.
!macro BstrVariant text out
  System::Call 'oleaut32::SysAllocString(w "${text}") p .r1'
  System::Call '*(&i2 ${VT_BSTR}, &i2 0, &i2 0, &i2 0, p r1, p 0) p .${out}'
!macroend

!macro FreeBstrVariant variant
  System::Call 'oleaut32::VariantClear(p ${variant})'
  System::Free ${variant}
!macroend

!macro ReleaseInterface object
  ${If} ${object} != 0
    System::Call '${object}->${SLOT_Release}()'
  ${EndIf}
!macroend

Function StartThroughShell
  Exch $R0
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  Push $R5
  Push $R6
  Push $R7
  Push $R8
  Push $R9
  ; $R1 ShellWindows, $R2 the desktop's window, $R3 its service provider,
  ; $R4 its browser, $R5 its shell view, $R6 the view's background object,
  ; $R7 its IShellFolderViewDual, $R8 the Shell object, then its
  ; IShellDispatch2.
  StrCpy $R1 0
  StrCpy $R2 0
  StrCpy $R3 0
  StrCpy $R4 0
  StrCpy $R5 0
  StrCpy $R6 0
  StrCpy $R7 0
  StrCpy $R8 0
  StrCpy $R9 "ok"
  ; S_FALSE: the thread's COM was started already (NSIS starts OLE); each
  ; success is balanced.
  System::Call 'ole32::CoInitializeEx(p 0, i 2) i .r2'
  ${ShellStep} CoCreateInstance \
    'ole32::CoCreateInstance(g "${CLSID_ShellWindows}", p 0, i ${CLSCTX_ALL}, g "${IID_IShellWindows}", *p .R1)' $R1
  ; Both locations empty: the desktop is found by its class alone.
  System::Call '*(l 0, l 0, l 0) p .r3'
  ${ShellStep} FindWindowSW \
    '$R1->${SLOT_FindWindowSW}(p r3, p r3, i ${SWC_DESKTOP}, *i .r4, i ${SWFO_NEEDDISPATCH}, *p .R2)' $R2
  System::Free $3
  ; The shell's desktop window of this installer's desktop (GetShellWindow),
  ; or the program would start where the user does not see it. (Wine
  ; answers there with the caller's desktop window, whichever Explorer
  ; serves the request, and has no shell window.)
  ${If} $R9 == "ok"
    System::Call 'user32::GetShellWindow() p .r5'
    ${If} $5 = 0
    ${OrIf} $4 <> $5
      StrCpy $R9 "FindWindowSW $4"
    ${EndIf}
  ${EndIf}
  ${ShellStep} IServiceProvider '$R2->${SLOT_QueryInterface}(g "${IID_IServiceProvider}", *p .R3)' $R3
  ${ShellStep} QueryService \
    '$R3->${SLOT_QueryService}(g "${SID_STopLevelBrowser}", g "${IID_IShellBrowser}", *p .R4)' $R4
  ${ShellStep} QueryActiveShellView '$R4->${SLOT_QueryActiveShellView}(*p .R5)' $R5
  ${ShellStep} GetItemObject \
    '$R5->${SLOT_GetItemObject}(i ${SVGIO_BACKGROUND}, g "${IID_IDispatch}", *p .R6)' $R6
  ${ShellStep} IShellFolderViewDual '$R6->${SLOT_QueryInterface}(g "${IID_IShellFolderViewDual}", *p .R7)' $R7
  ${ShellStep} get_Application '$R7->${SLOT_get_Application}(*p .R8)' $R8
  ${If} $R9 == "ok"
    StrCpy $1 $R8
    StrCpy $R8 0
    ${ShellStep} IShellDispatch2 '$1->${SLOT_QueryInterface}(g "${IID_IShellDispatch2}", *p .R8)' $R8
    System::Call '$1->${SLOT_Release}()'
  ${EndIf}
  ${If} $R9 == "ok"
    ; The file, in the folder it is in, with the default verb.
    System::Call 'oleaut32::SysAllocString(w R0) p .r5'
    ${GetParent} $R0 $6
    !insertmacro BstrVariant $6 r6
    System::Call '*(l 0, l 0, l 0) p .r7'
    System::Call '*(l 0, l 0, l 0) p .r8'
    System::Call '*(l 0, l 0, l 0) p .r9'
    ${ShellStep} ShellExecute '$R8->${SLOT_ShellExecute}(p r5, p r7, p r6, p r8, p r9)' 1
    System::Call 'oleaut32::SysFreeString(p r5)'
    !insertmacro FreeBstrVariant $6
    System::Free $7
    System::Free $8
    System::Free $9
  ${EndIf}
  !insertmacro ReleaseInterface $R8
  !insertmacro ReleaseInterface $R7
  !insertmacro ReleaseInterface $R6
  !insertmacro ReleaseInterface $R5
  !insertmacro ReleaseInterface $R4
  !insertmacro ReleaseInterface $R3
  !insertmacro ReleaseInterface $R2
  !insertmacro ReleaseInterface $R1
  ${If} $2 >= 0
    System::Call 'ole32::CoUninitialize()'
  ${EndIf}
  StrCpy $R0 $R9
  Pop $R9
  Pop $R8
  Pop $R7
  Pop $R6
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Exch $R0
FunctionEnd
