// Unpacks the old Chromium builds that the npm packages chromium-92,
// chromium-103 and chromium-114 (aliases of @sparticuz/chromium, see
// package.json) carry packed with brotli, each to
// node_modules/chromium-N/unpacked/chromium. Quick when done already.
//   node unpack_chromium.mjs
// Only the program itself is unpacked: swiftshader.tar.br (a GL for its
// GPU process; the tests run with --disable-gpu) and aws.tar.br (Amazon
// Linux's NSS and fonts; on Debian the chromium package brings the system's)
// are not needed.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const modules = path.join(path.dirname(new URL(import.meta.url).pathname), 'node_modules');
const builds = fs.readdirSync(modules).filter(name => /^chromium-\d+$/.test(name));
if (builds.length === 0) {
    console.error(`unpack_chromium.mjs: no chromium-N package in ${modules} (npm ci first)`);
    process.exit(1);
}
for (const name of builds) {
    const packed = path.join(modules, name, 'bin', 'chromium.br');
    const folder = path.join(modules, name, 'unpacked');
    const program = path.join(folder, 'chromium');
    // The size of what it was unpacked from, written once the program is whole.
    const stamp = path.join(folder, 'unpacked-from');
    const size = String(fs.statSync(packed).size);
    if (fs.existsSync(program) && fs.existsSync(stamp) && fs.readFileSync(stamp, 'utf8') === size)
        continue;
    console.log(`Unpacking ${name}/bin/chromium.br`);
    fs.mkdirSync(folder, {recursive: true});
    fs.rmSync(stamp, {force: true});
    fs.writeFileSync(program + '.part', zlib.brotliDecompressSync(fs.readFileSync(packed)), {mode: 0o755});
    fs.renameSync(program + '.part', program);
    fs.writeFileSync(stamp, size);
}
