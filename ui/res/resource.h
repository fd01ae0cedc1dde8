#pragma once

// Resource ids of the program's pictures; the icon is id 1, the one the shell shows.
#define IDI_PROGRAM 1
#define IDB_UP_ARROW 101
#define IDB_DOWN_ARROW 102
#define IDB_MEDIA 103
#define IDB_MAGNIFIER 104

// Each picture drawn again at 150 % and 200 %, under its own id plus 1000 and 2000, where
// the program looks for them.
#define IDB_UP_ARROW_150 1101
#define IDB_DOWN_ARROW_150 1102
#define IDB_MEDIA_150 1103
#define IDB_MAGNIFIER_150 1104
#define IDB_UP_ARROW_200 2101
#define IDB_DOWN_ARROW_200 2102
#define IDB_MEDIA_200 2103
#define IDB_MAGNIFIER_200 2104
