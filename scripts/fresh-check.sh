#!/usr/bin/env bash
# Proves the README's set-up on a machine that has nothing of ours: builds a minimal Debian 12
# in a temporary folder with mmdebstrap (from the mirror this machine's apt uses), puts a clean
# clone of this checkout's HEAD and ../shared in it, and there, as root, runs `make test`, then
# `make run` under xvfb-run until the window shows, and closes it with Ctrl+Q.
#
#   scripts/fresh-check.sh [LOG]     (default build/fresh-check.log; the full output goes there)
#
# FRESH_MIRROR overrides the mirror (http://.../debian); FRESH_KEEP=1 keeps the system folder.
set -euo pipefail

if [[ $(id -u) -ne 0 ]]; then
    # mmdebstrap and the mounts of the chroot need root.
    exec sudo --preserve-env=FRESH_MIRROR,FRESH_KEEP bash "$0" "$@"
fi

checkout=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
shared=$(cd "$checkout/.." && pwd)/shared
log=$(realpath -m "${1:-$checkout/build/fresh-check.log}")
mkdir -p "$(dirname "$log")"
: >"$log"

say() { printf '%s\n' "$*" | tee -a "$log"; }
elapsed() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }

if ! command -v mmdebstrap >/dev/null; then
    say "Installing mmdebstrap"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap >>"$log" 2>&1
fi

# The same Debian 12 repositories as this machine's apt (the release, its updates and
# security), or the release and its updates from the mirror given.
if [[ -n "${FRESH_MIRROR:-}" ]]; then
    sources=("deb $FRESH_MIRROR bookworm main" "deb $FRESH_MIRROR bookworm-updates main")
else
    mapfile -t sources < <(apt-get indextargets --format 'deb $(REPO_URI) $(RELEASE) main' \
        'Codename: bookworm' 'Component: main' | sort -u)
fi
if [[ ${#sources[@]} -eq 0 ]]; then
    say "This machine's apt knows no Debian 12 (bookworm) repository; set FRESH_MIRROR=http://.../debian"
    exit 1
fi

if [[ -n "$(git -C "$checkout" status --porcelain --untracked-files=no)" ]]; then
    say "Note: the checkout has uncommitted changes; only its HEAD is checked."
fi
head=$(git -C "$checkout" rev-parse HEAD)

root=$(mktemp -d "${TMPDIR:-/var/tmp}/morvik-fresh.XXXXXX")
cleanup() {
    # The mounts live in their own namespace and are gone with it; --one-file-system guards
    # against one left behind all the same.
    if [[ "${FRESH_KEEP:-}" == 1 ]]; then
        echo "The system is kept in $root"
    else
        rm -rf --one-file-system "$root"
    fi
}
trap cleanup EXIT

step_start=$SECONDS
# minbase is the smallest Debian that runs apt; make is what the README's commands are typed into.
if ! mmdebstrap --mode=root --variant=minbase --include=make \
    bookworm "$root" "${sources[@]}" >>"$log" 2>&1; then
    say "mmdebstrap failed; see $log"
    exit 1
fi
say "bootstrap: $(elapsed $((SECONDS - step_start))) (Debian 12 minbase from ${sources[0]#deb })"

step_start=$SECONDS
git clone --quiet --no-checkout "$checkout" "$root/root/morvik"
git -C "$root/root/morvik" checkout --quiet --detach "$head"
if [[ -d "$shared" ]]; then
    cp -a "$shared" "$root/root/shared"
else
    say "Note: $shared is absent; the tests of the real samples will skip."
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
say "copy: $(elapsed $((SECONDS - step_start))) (clone of $(git -C "$checkout" rev-parse --short HEAD))"

# Runs as root in the new system what a new user types, with nothing of this machine's
# environment but a terminal type.
cat >"$root/root/fresh-steps.sh" <<'STEPS'
#!/bin/bash
cd /root/morvik
elapsed() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }

start=$SECONDS
make test >/root/make-test.log 2>&1
test_status=$?
echo "make test: $(elapsed $((SECONDS - start))) (exit status $test_status)"

# `make run` on a virtual display: the program's window must show, then close on Ctrl+Q; the
# question closing asks the first time (where to keep the preferences) gets its default answer.
start=$SECONDS
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
    echo "make run: xvfb-run or xdotool is missing; the install script must install xvfb and xdotool"
    run_status=1
else
    xvfb-run --auto-servernum --server-args='-screen 0 1280x1024x24' bash -c '
        # A session of its own, so that the program goes with make when the window never shows.
        setsid make run >/root/make-run.log 2>&1 &
        make=$!
        window=
        for _ in $(seq 600); do
            window=$(xdotool search --onlyvisible --name "^Morvik .* by " 2>/dev/null | head -n 1)
            [[ -n "$window" ]] && break
            kill -0 $make 2>/dev/null || break
            sleep 1
        done
        if [[ -z "$window" ]]; then
            echo "the window did not show"
            kill -- -$make 2>/dev/null
            wait $make
            exit 1
        fi
        program=$(xdotool getwindowpid "$window")
        echo "the window \"$(xdotool getwindowname "$window")\" shows after ${SECONDS}s"
        xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
        answered=" "
        for _ in $(seq 60); do
            kill -0 $program 2>/dev/null || break
            for dialog in $(xdotool search --all --onlyvisible --pid $program --name . 2>/dev/null); do
                [[ $dialog == "$window" || $answered == *" $dialog "* ]] && continue
                echo "closing asked \"$(xdotool getwindowname $dialog)\": answered with its default button"
                xdotool windowfocus --sync $dialog key Return
                answered+="$dialog "
            done
            sleep 1
        done
        if kill -0 $program 2>/dev/null; then
            echo "the window did not close on Ctrl+Q"
            kill $program
            wait $make
            exit 1
        fi
        wait $make
        status=$?
        echo "the window closed; make run ended with exit status $status"
        exit $status' >/root/make-run-check.log 2>&1
    run_status=$?
    echo "make run: $(elapsed $((SECONDS - start))) ($(paste -sd ';' /root/make-run-check.log))"
fi
exit $((test_status != 0 || run_status != 0))
STEPS

step_start=$SECONDS
set +e
# A mount namespace of its own: /proc, /sys, /dev, /dev/shm and /tmp are mounted for the chroot
# and vanish with it, whatever ends it.
unshare --mount --propagation private bash -c '
    set -e
    root=$1
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash /root/fresh-steps.sh' fresh "$root" 2>&1 | tee -a "$log"
status=${PIPESTATUS[0]}
set -e
{
    echo "----- make test"
    cat "$root/root/make-test.log" 2>/dev/null
    echo "----- make run"
    cat "$root/root/make-run.log" 2>/dev/null
} >>"$log"
say "in the new system: $(elapsed $((SECONDS - step_start)))"

# The test summary: CTest's line and the tests that failed, if any.
summary=$(sed -n '/tests passed, .* tests failed out of/,$p' "$root/root/make-test.log" 2>/dev/null)
if [[ -n "$summary" ]]; then
    say "$summary"
else
    say "make test printed no test summary; the end of its output:"
    tail -n 30 "$root/root/make-test.log" 2>/dev/null | tee -a "$log"
fi
[[ $status -eq 0 ]] || say "fresh-check FAILED; the whole output is in $log"
exit "$status"
