#pragma once
// The INT 21h functions, one operation each, called by the dispatcher
// (int21.cpp) with the caller's registers, listed by the file that holds
// them. On failure each sets carry and the DOS error code in AX
// (CpuRegisters::fail).

#include "pc/machine/registers.h"

namespace pc::kernel {

// clock_services.cpp
void getDate(CpuRegisters& r);  // 2Ah
void getTime(CpuRegisters& r);  // 2Ch

// disk_services.cpp
void selectDisk(CpuRegisters& r);           // 0Eh
void getCurrentDisk(CpuRegisters& r);       // 19h
void getFreeSpace(CpuRegisters& r);         // 36h
void getCurrentDirectory(CpuRegisters& r);  // 47h

// directory_services.cpp
void removeDirectory(CpuRegisters& r);  // 3Ah
void changeDirectory(CpuRegisters& r);  // 3Bh
void deleteFile(CpuRegisters& r);       // 41h
void renameFile(CpuRegisters& r);       // 56h

// find_services.cpp
void setTransferArea(CpuRegisters& r);  // 1Ah
void findFirst(CpuRegisters& r);        // 4Eh
void findNext(CpuRegisters& r);         // 4Fh

// process_console.cpp
void writeString(CpuRegisters& r);  // 09h
// version.cpp
void getVersion(CpuRegisters& r);  // 30h
// memory.cpp
void resizeMemory(CpuRegisters& r);  // 4Ah
// exec.cpp
void execute(CpuRegisters& r);  // 4Bh (AL = 0)
// process_end.cpp
void terminate(CpuRegisters& r);      // 4Ch
void getReturnCode(CpuRegisters& r);  // 4Dh

}  // namespace pc::kernel
