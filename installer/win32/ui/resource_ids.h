// Resource and control numbers shared by setup.rc and the dialogs' code.
#pragma once

#define IDD_MAIN 100
#define IDD_BACK 101
#define IDD_COPY 102
#define IDD_SHOW 103

// Main dialog (IDOK is the start button).
#define IDC_MESSAGE_LABEL 1001
#define IDC_LABEL1 1002
#define IDC_DIR_EDIT 1003
#define IDC_DIR_BUTTON 1004
#define IDC_BEVEL1 1005
#define IDC_CANCEL_BUTTON 1006

// Backdrop.
#define IDC_TITLE_LABEL 1101

// Copy dialog.
#define IDC_COPY_ANIMATE 1201
#define IDC_COPY_PROGRESS 1202
#define IDC_COPY_LABEL 1203
#define IDC_COPY_CANCEL 1204

// Message dialog (IDOK is its button).
#define IDC_SHOW_LABEL 1301
