/* A TCG plugin for QEMU 7.2 that counts what the emulated core does, for the checks of the
   firmware's real time (tools/board/check-real-time): the instructions that it executes and
   the wfi instructions among them, after which it sleeps. At each load from or store to one
   of the addresses that it is given, it writes both counts to QEMU's log, as
   "counted <instructions> <wfis> <r|w> 0x<address>", after the device's own trace event of
   the access, which gives its value. Under -icount, each instruction takes a fixed time, so
   the counts between two accesses give the time that the core was awake between them. When
   the emulator ends, it writes both counts once more, as "counted <instructions> <wfis> end".

   Arguments, each once: loads=ADDRESS[:ADDRESS...], stores=ADDRESS[:ADDRESS...], both in
   hex, and wfi=BYTES, the wfi instruction's bytes in memory order, in hex ("30bf").
   Its records go to the log only with -d plugin. */
#include <inttypes.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The part of QEMU's plugin API, version 1, that this plugin uses: Debian's QEMU ships no
   qemu-plugin.h to include. */
typedef uint64_t qemu_plugin_id_t;
typedef struct qemu_info_t qemu_info_t;
struct qemu_plugin_tb;
struct qemu_plugin_insn;
typedef uint32_t qemu_plugin_meminfo_t;
enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS };
enum qemu_plugin_mem_rw { QEMU_PLUGIN_MEM_RW = 3 };
enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 };
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb* tb);
typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t id, void* userdata);
typedef void (*qemu_plugin_vcpu_mem_cb_t)(unsigned int vcpu_index, qemu_plugin_meminfo_t info,
                                          uint64_t vaddr, void* userdata);
void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, qemu_plugin_udata_cb_t cb, void* userdata);
void qemu_plugin_register_vcpu_insn_exec_inline(struct qemu_plugin_insn* insn,
                                                enum qemu_plugin_op op, void* ptr, uint64_t imm);
void qemu_plugin_register_vcpu_mem_cb(struct qemu_plugin_insn* insn, qemu_plugin_vcpu_mem_cb_t cb,
                                      enum qemu_plugin_cb_flags flags, enum qemu_plugin_mem_rw rw,
                                      void* userdata);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb* tb);
struct qemu_plugin_insn* qemu_plugin_tb_get_insn(const struct qemu_plugin_tb* tb, size_t idx);
const void* qemu_plugin_insn_data(const struct qemu_plugin_insn* insn);
size_t qemu_plugin_insn_size(const struct qemu_plugin_insn* insn);
bool qemu_plugin_mem_is_store(qemu_plugin_meminfo_t info);
void qemu_plugin_outs(const char* string);

__attribute__((visibility("default"))) int qemu_plugin_version = 1;

enum { kMostAddresses = 8, kLongestInstruction = 4 };

static uint64_t instructions;
static uint64_t wfis;

static uint64_t loads[kMostAddresses];
static size_t loadCount;
static uint64_t stores[kMostAddresses];
static size_t storeCount;
static unsigned char wfi[kLongestInstruction];
static size_t wfiSize;

static bool holds(const uint64_t* addresses, size_t count, uint64_t address) {
  for (size_t i = 0; i < count; ++i) {
    if (addresses[i] == address) return true;
  }
  return false;
}

static void accessed(unsigned int vcpu, qemu_plugin_meminfo_t info, uint64_t address,
                     void* data) {
  (void)vcpu;
  (void)data;
  const bool store = qemu_plugin_mem_is_store(info);
  if (!holds(store ? stores : loads, store ? storeCount : loadCount, address)) return;
  char record[96];
  snprintf(record, sizeof record, "counted %" PRIu64 " %" PRIu64 " %c 0x%" PRIx64 "\n",
           instructions, wfis, store ? 'w' : 'r', address);
  qemu_plugin_outs(record);
}

static void ended(qemu_plugin_id_t id, void* data) {
  (void)id;
  (void)data;
  char record[96];
  snprintf(record, sizeof record, "counted %" PRIu64 " %" PRIu64 " end\n", instructions, wfis);
  qemu_plugin_outs(record);
}

static void translated(qemu_plugin_id_t id, struct qemu_plugin_tb* tb) {
  (void)id;
  const size_t count = qemu_plugin_tb_n_insns(tb);
  for (size_t i = 0; i < count; ++i) {
    struct qemu_plugin_insn* insn = qemu_plugin_tb_get_insn(tb, i);
    qemu_plugin_register_vcpu_insn_exec_inline(insn, QEMU_PLUGIN_INLINE_ADD_U64, &instructions, 1);
    if (qemu_plugin_insn_size(insn) == wfiSize &&
        memcmp(qemu_plugin_insn_data(insn), wfi, wfiSize) == 0) {
      qemu_plugin_register_vcpu_insn_exec_inline(insn, QEMU_PLUGIN_INLINE_ADD_U64, &wfis, 1);
    }
    qemu_plugin_register_vcpu_mem_cb(insn, accessed, QEMU_PLUGIN_CB_NO_REGS, QEMU_PLUGIN_MEM_RW,
                                     NULL);
  }
}

/* "0x40004000:0x40028000" into addresses; false when it is not such a list. */
static bool parseAddresses(const char* text, uint64_t* addresses, size_t* count) {
  while (*text != '\0') {
    char* end = NULL;
    if (*count == kMostAddresses) return false;
    addresses[(*count)++] = strtoull(text, &end, 16);
    if (end == text || (*end != ':' && *end != '\0')) return false;
    text = *end == ':' ? end + 1 : end;
  }
  return *count > 0;
}

static bool parseBytes(const char* text) {
  const size_t length = strlen(text);
  if (length == 0 || length % 2 != 0 || length / 2 > kLongestInstruction) return false;
  for (wfiSize = 0; wfiSize < length / 2; ++wfiSize) {
    char pair[3] = {text[2 * wfiSize], text[2 * wfiSize + 1], '\0'};
    char* end = NULL;
    wfi[wfiSize] = (unsigned char)strtoul(pair, &end, 16);
    if (*end != '\0') return false;
  }
  return true;
}

__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id,
                                                               const qemu_info_t* info,
                                                               int argc, char** argv) {
  (void)info;
  for (int i = 0; i < argc; ++i) {
    bool ok = false;
    if (strncmp(argv[i], "loads=", 6) == 0) {
      ok = parseAddresses(argv[i] + 6, loads, &loadCount);
    } else if (strncmp(argv[i], "stores=", 7) == 0) {
      ok = parseAddresses(argv[i] + 7, stores, &storeCount);
    } else if (strncmp(argv[i], "wfi=", 4) == 0) {
      ok = parseBytes(argv[i] + 4);
    }
    if (!ok) {
      fprintf(stderr, "instruction counter: cannot use the argument %s\n", argv[i]);
      return 1;
    }
  }
  if (wfiSize == 0) {
    fprintf(stderr, "instruction counter: no wfi= argument\n");
    return 1;
  }
  qemu_plugin_register_vcpu_tb_trans_cb(id, translated);
  qemu_plugin_register_atexit_cb(id, ended, NULL);
  return 0;
}
