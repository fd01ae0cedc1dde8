#pragma once

// Resource ids of the program's pictures; the icon is id 1, the one the shell shows.
#define IDI_PROGRAM 1
#define IDB_UP_ARROW 101
#define IDB_DOWN_ARROW 102
#define IDB_MEDIA 103
#define IDB_MAGNIFIER 104
