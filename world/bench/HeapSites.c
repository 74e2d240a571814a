// A preloaded library for `scripts/world-fps.sh --heap-sites`: it keeps every live block of the
// heap with the code that asked for it, and every 5 s rewrites $HEAP_SITES_OUT with the live
// bytes by library, by call site (the library and the offset of the return address) and by render
// pipeline: what a pipeline's creation took and still holds. The world names its pipelines through
// its weak hook `vw_heap_sites_pipeline`, which this library defines; their creations then run one
// at a time, so the blocks a creation's thread took belong to it. Its own table (24 bytes a live
// block) counts in the app's memory, so read the app's figures from a run without it.
// A diagnostic only: never linked, never in a rider's run.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <malloc.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

enum { kBlocks = 1 << 23,
       kSites = 1 << 14,
       kPipelines = 4096,
       kShown = 24 };

struct Block {
    void *p;
    uint32_t size;
    uint16_t site, pipeline; // pipeline 0: taken outside a pipeline's creation
};
struct Site {
    uintptr_t ra;
    long live, peak, calls;
};
struct Pipeline {
    char label[64];
    long live;
};

static void *(*realMalloc)(size_t);
static void *(*realCalloc)(size_t, size_t);
static void *(*realRealloc)(void *, size_t);
static void (*realFree)(void *);
static int (*realPosixMemalign)(void **, size_t, size_t);
static void *(*realAlignedAlloc)(size_t, size_t);
static void *(*realMemalign)(size_t, size_t);

static struct Block *blocks;
static struct Site sites[kSites];
static struct Pipeline pipelines[kPipelines];
static int pipelineCount = 1;
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_mutex_t creating = PTHREAD_MUTEX_INITIALIZER;
static __thread int inside;           // this thread is in the library: its blocks are not kept
static __thread uint16_t tagOfThread; // the pipeline this thread is creating
static char early[1 << 16];           // what dlsym asks for before the real functions are known
static size_t earlyUsed;

static unsigned slotOf(const void *p) {
    uint64_t x = (uint64_t)(uintptr_t)p;
    x ^= x >> 21;
    x *= 0x9E3779B97F4A7C15ull;
    return (unsigned)(x >> 40) & (kBlocks - 1);
}

static uint16_t siteOf(uintptr_t ra) {
    unsigned i = (unsigned)((ra * 0x9E3779B97F4A7C15ull) >> 50) & (kSites - 1);
    for (int probes = 0; probes < kSites; ++probes, i = (i + 1) & (kSites - 1)) {
        if (sites[i].ra == ra) return (uint16_t)i;
        if (!sites[i].ra) {
            sites[i].ra = ra;
            return (uint16_t)i;
        }
    }
    return 0; // full: the rest count under one site
}

static long kept; // blocks in the table, which stops taking more at seven eighths full

static void keep(void *p, size_t size, void *ra) {
    if (!p || inside || !blocks) return;
    pthread_mutex_lock(&lock);
    if (kept >= kBlocks / 8 * 7) {
        pthread_mutex_unlock(&lock);
        return;
    }
    ++kept;
    unsigned i = slotOf(p);
    while (blocks[i].p) i = (i + 1) & (kBlocks - 1);
    const uint16_t s = siteOf((uintptr_t)ra);
    blocks[i] = (struct Block) {p, (uint32_t)(size > UINT32_MAX ? UINT32_MAX : size), s, tagOfThread};
    sites[s].live += (long)size;
    sites[s].calls++;
    if (sites[s].live > sites[s].peak) sites[s].peak = sites[s].live;
    if (tagOfThread) pipelines[tagOfThread].live += (long)size;
    pthread_mutex_unlock(&lock);
}

static void drop(void *p) {
    if (!p || inside || !blocks) return;
    pthread_mutex_lock(&lock);
    unsigned i = slotOf(p);
    while (blocks[i].p && blocks[i].p != p) i = (i + 1) & (kBlocks - 1);
    if (blocks[i].p == p) {
        sites[blocks[i].site].live -= blocks[i].size;
        if (blocks[i].pipeline) pipelines[blocks[i].pipeline].live -= blocks[i].size;
        blocks[i].p = NULL;
        --kept;
        // Open addressing: the blocks after the hole move up where their probe allows.
        for (unsigned j = (i + 1) & (kBlocks - 1); blocks[j].p; j = (j + 1) & (kBlocks - 1)) {
            struct Block b = blocks[j];
            blocks[j].p = NULL;
            unsigned k = slotOf(b.p);
            while (blocks[k].p) k = (k + 1) & (kBlocks - 1);
            blocks[k] = b;
        }
    }
    pthread_mutex_unlock(&lock);
}

static int byLive(const void *a, const void *b) {
    const long x = ((const struct Site *)a)->live, y = ((const struct Site *)b)->live;
    return x < y ? 1 : x > y ? -1
                             : 0;
}

static int pipelineByLive(const void *a, const void *b) {
    const long x = ((const struct Pipeline *)a)->live, y = ((const struct Pipeline *)b)->live;
    return x < y ? 1 : x > y ? -1
                             : 0;
}

static const char *libraryOf(uintptr_t ra, uintptr_t *offset) {
    Dl_info info;
    *offset = ra;
    if (!dladdr((void *)ra, &info) || !info.dli_fname) return "?";
    *offset = ra - (uintptr_t)info.dli_fbase;
    const char *slash = strrchr(info.dli_fname, '/');
    return slash ? slash + 1 : info.dli_fname;
}

static void report(const char *path) {
    static struct Site copy[kSites];
    static struct Pipeline made[kPipelines];
    pthread_mutex_lock(&lock);
    memcpy(copy, sites, sizeof sites);
    memcpy(made, pipelines, sizeof pipelines);
    const int madeCount = pipelineCount;
    const long blocksKept = kept;
    for (int i = 0; i < kSites; ++i) sites[i].peak = sites[i].live;
    pthread_mutex_unlock(&lock);
    FILE *out = fopen(path, "w");
    if (!out) return;
    // By library: the sites' libraries summed.
    struct Library {
        const char *name;
        long live;
    } libraries[64];
    int libraryCount = 0;
    long total = 0;
    for (int i = 0; i < kSites; ++i) {
        if (!copy[i].ra || copy[i].live <= 0) continue;
        total += copy[i].live;
        uintptr_t offset;
        const char *name = libraryOf(copy[i].ra, &offset);
        int l = 0;
        while (l < libraryCount && strcmp(libraries[l].name, name) != 0) ++l;
        if (l == libraryCount && libraryCount < 64) libraries[libraryCount++] = (struct Library) {name, 0};
        if (l < libraryCount) libraries[l].live += copy[i].live;
    }
    fprintf(out, "heap live %.1f MB in %ld blocks%s\n", total / 1048576.0, blocksKept, blocksKept >= kBlocks / 8 * 7 ? " (the table is full: later blocks are not counted)" : "");
    for (int a = 0; a < libraryCount; ++a)
        for (int b = a + 1; b < libraryCount; ++b)
            if (libraries[b].live > libraries[a].live) {
                struct Library t = libraries[a];
                libraries[a] = libraries[b];
                libraries[b] = t;
            }
    for (int l = 0; l < libraryCount && l < 12; ++l) fprintf(out, "library %s %.1f MB\n", libraries[l].name, libraries[l].live / 1048576.0);
    qsort(copy, kSites, sizeof copy[0], byLive);
    for (int i = 0; i < kShown && copy[i].live > 0; ++i) {
        uintptr_t offset;
        const char *name = libraryOf(copy[i].ra, &offset);
        fprintf(out, "site %s+0x%lx %.2f MB (peak %.2f MB since the last report) in %ld calls\n", name, (unsigned long)offset,
                copy[i].live / 1048576.0, copy[i].peak / 1048576.0, copy[i].calls);
    }
    qsort(made + 1, (size_t)madeCount - 1, sizeof made[0], pipelineByLive);
    long pipelineTotal = 0;
    int held = 0;
    for (int i = 1; i < madeCount; ++i)
        if (made[i].live > 0) {
            pipelineTotal += made[i].live;
            ++held;
        }
    fprintf(out, "pipelines %d holding %.1f MB of what their creation took\n", held, pipelineTotal / 1048576.0);
    for (int i = 1; i < madeCount; ++i)
        if (made[i].live > 0) fprintf(out, "pipeline %.2f MB %s\n", made[i].live / 1048576.0, made[i].label);
    fclose(out);
}

static void *reporter(void *arg) {
    (void)arg;
    inside = 1;
    const char *path = getenv("HEAP_SITES_OUT");
    if (!path) return NULL;
    for (;;) {
        sleep(5);
        report(path);
    }
    return NULL;
}

static void start(void) {
    if (realMalloc) return;
    inside = 1;
    realMalloc = dlsym(RTLD_NEXT, "malloc");
    realCalloc = dlsym(RTLD_NEXT, "calloc");
    realRealloc = dlsym(RTLD_NEXT, "realloc");
    realFree = dlsym(RTLD_NEXT, "free");
    realPosixMemalign = dlsym(RTLD_NEXT, "posix_memalign");
    realAlignedAlloc = dlsym(RTLD_NEXT, "aligned_alloc");
    realMemalign = dlsym(RTLD_NEXT, "memalign");
    void *table = mmap(NULL, sizeof(struct Block) * kBlocks, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    blocks = table == MAP_FAILED ? NULL : table;
    inside = 0;
}

__attribute__((constructor)) static void begin(void) {
    start();
    pthread_t thread;
    inside = 1;
    if (pthread_create(&thread, NULL, reporter, NULL) == 0) pthread_detach(thread);
    inside = 0;
}

static int isEarly(const void *p) { return (const char *)p >= early && (const char *)p < early + sizeof early; }

static void *earlyBlock(size_t size) {
    void *p = early + earlyUsed;
    earlyUsed += (size + 15) & ~(size_t)15;
    return earlyUsed <= sizeof early ? p : NULL;
}

void *malloc(size_t size) {
    if (!realMalloc) {
        if (inside) return earlyBlock(size);
        start();
    }
    void *p = realMalloc(size);
    keep(p, size, __builtin_return_address(0));
    return p;
}

void *calloc(size_t n, size_t size) {
    if (!realCalloc) {
        if (inside) return earlyBlock(n * size); // static storage: already zero
        start();
    }
    void *p = realCalloc(n, size);
    keep(p, n * size, __builtin_return_address(0));
    return p;
}

void *realloc(void *old, size_t size) {
    if (!realRealloc) start();
    if (isEarly(old)) {
        void *p = realMalloc(size);
        if (p) memcpy(p, old, size);
        return p;
    }
    drop(old);
    void *p = realRealloc(old, size);
    if (p)
        keep(p, size, __builtin_return_address(0));
    else if (old && size) // refused: the old block stays
        keep(old, malloc_usable_size(old), __builtin_return_address(0));
    return p;
}

void free(void *p) {
    if (!p || isEarly(p)) return;
    if (!realFree) start();
    drop(p);
    realFree(p);
}

int posix_memalign(void **out, size_t alignment, size_t size) {
    if (!realPosixMemalign) start();
    const int e = realPosixMemalign(out, alignment, size);
    if (!e) keep(*out, size, __builtin_return_address(0));
    return e;
}

void *aligned_alloc(size_t alignment, size_t size) {
    if (!realAlignedAlloc) start();
    void *p = realAlignedAlloc(alignment, size);
    keep(p, size, __builtin_return_address(0));
    return p;
}

void *memalign(size_t alignment, size_t size) {
    if (!realMemalign) start();
    void *p = realMemalign(alignment, size);
    keep(p, size, __builtin_return_address(0));
    return p;
}

// The world's hook: called with `starting` 1 before a pipeline's creation and 0 after it.
void vw_heap_sites_pipeline(const char *label, int starting) {
    if (starting) {
        pthread_mutex_lock(&creating);
        pthread_mutex_lock(&lock);
        if (pipelineCount < kPipelines) {
            snprintf(pipelines[pipelineCount].label, sizeof pipelines[0].label, "%s", label ? label : "");
            tagOfThread = (uint16_t)pipelineCount++;
        }
        pthread_mutex_unlock(&lock);
    } else {
        tagOfThread = 0;
        pthread_mutex_unlock(&creating);
    }
}
