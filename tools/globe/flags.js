// Flags of the globe's countries, from the npm package flag-icons (4:3 drawings), rendered into one atlas:
// assets/world/flags.png, a grid of FLAG_W x FLAG_H cells, COLUMNS to a row, one country after the other in the
// order of assets/world/flags.txt ("ID CODE" a line). Areas that are no state of their own fly the flag of the
// United Nations.
//   node tools/globe/flags.js FLAG_ICONS_FOLDER RESVG_FOLDER OUT_FOLDER
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const [flagsPkg, resvgPkg, out] = process.argv.slice(2);
const { Resvg } = require(resvgPkg);

const FLAG_W = 48, FLAG_H = 36, COLUMNS = 16;
const CODES = {
  2: 'af', 3: 'al', 4: 'dz', 5: 'ao', 6: 'aq', 7: 'ar', 8: 'am', 9: 'au', 10: 'at', 11: 'az', 12: 'bh', 13: 'bd',
  14: 'by', 15: 'be', 16: 'bz', 17: 'bj', 18: 'bt', 19: 'bo', 20: 'ba', 21: 'bw', 22: 'br', 23: 'bg', 24: 'bf',
  25: 'bi', 28: 'cv', 29: 'kh', 30: 'cm', 31: 'ca', 32: 'un', 33: 'cf', 34: 'td', 35: 'cl', 36: 'cn', 37: 'co',
  38: 'km', 39: 'cd', 40: 'cg', 41: 'cr', 42: 'ci', 43: 'hr', 44: 'cu', 45: 'cy', 46: 'cz', 47: 'dk', 48: 'dj',
  49: 'do', 50: 'ec', 51: 'eg', 52: 'sv', 53: 'gq', 54: 'er', 55: 'ee', 56: 'et', 57: 'fk', 58: 'fi', 59: 'fr',
  60: 'gf', 61: 'ga', 62: 'gm', 63: 'ge', 64: 'de', 65: 'gh', 66: 'gw', 67: 'gr', 68: 'gl', 69: 'gt', 70: 'gn',
  71: 'gy', 72: 'ht', 73: 'hn', 74: 'hu', 75: 'is', 76: 'in', 77: 'id', 78: 'ir', 79: 'iq', 80: 'ie', 81: 'il',
  82: 'it', 83: 'jm', 84: 'jp', 85: 'jo', 86: 'kz', 87: 'ke', 88: 'kw', 89: 'kg', 90: 'la', 91: 'lv', 92: 'lb',
  93: 'lr', 94: 'ly', 95: 'lt', 96: 'mk', 97: 'mg', 98: 'mw', 99: 'my', 100: 'mv', 101: 'ml', 102: 'mt',
  103: 'mr', 104: 'mu', 105: 'un', 106: 'mx', 107: 'md', 108: 'mn', 109: 'ma', 110: 'mz', 111: 'mm', 112: 'na',
  113: 'np', 114: 'nl', 115: 'nz', 116: 'ni', 117: 'ne', 118: 'ng', 119: 'kp', 120: 'no', 121: 'om', 122: 'pk',
  123: 'pa', 124: 'pg', 125: 'py', 126: 'pe', 127: 'ph', 128: 'pl', 129: 'pt', 130: 'pr', 131: 'ro', 132: 'ru',
  133: 'rw', 134: 'sa', 135: 'sn', 136: 'rs', 137: 'sc', 138: 'sl', 139: 'sk', 140: 'si', 141: 'so', 142: 'za',
  143: 'kr', 144: 'es', 145: 'lk', 146: 'sd', 147: 'sr', 148: 'se', 149: 'ch', 150: 'sy', 151: 'tj', 152: 'tz',
  153: 'th', 154: 'bs', 155: 'tg', 156: 'tn', 157: 'tr', 158: 'tm', 159: 'ug', 160: 'ua', 161: 'ae', 162: 'gb',
  163: 'us', 164: 'uy', 165: 'uz', 166: 've', 167: 'vn', 168: 'ye', 169: 'zm', 170: 'zw', 171: 'sg', 172: 'tw',
};

const ids = Object.keys(CODES).map(Number).sort((a, b) => a - b);
const rows = Math.ceil(ids.length / COLUMNS);
const width = COLUMNS * FLAG_W, height = rows * FLAG_H;
const atlas = Buffer.alloc(width * height * 4);
ids.forEach((id, i) => {
  const svg = fs.readFileSync(path.join(flagsPkg, 'flags', '4x3', CODES[id] + '.svg'));
  const img = new Resvg(svg, { fitTo: { mode: 'width', value: FLAG_W } }).render();
  const x0 = (i % COLUMNS) * FLAG_W, y0 = Math.floor(i / COLUMNS) * FLAG_H;
  for (let y = 0; y < Math.min(FLAG_H, img.height); y++)
    img.pixels.copy(atlas, ((y0 + y) * width + x0) * 4, y * img.width * 4, (y * img.width + Math.min(FLAG_W, img.width)) * 4);
});

// A plain RGBA PNG.
function crc32(buf) {
  let c, crc = 0xffffffff;
  for (let n = 0; n < buf.length; n++) {
    c = (crc ^ buf[n]) & 0xff;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crc = (crc >>> 8) ^ c;
  }
  return (crc ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([len, body, crc]);
}
const header = Buffer.alloc(13);
header.writeUInt32BE(width, 0);
header.writeUInt32BE(height, 4);
header[8] = 8; // bit depth
header[9] = 6; // RGBA
const raw = Buffer.alloc((width * 4 + 1) * height);
for (let y = 0; y < height; y++) atlas.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
const png = Buffer.concat([
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
  chunk('IHDR', header),
  chunk('IDAT', zlib.deflateSync(raw, { level: 9 })),
  chunk('IEND', Buffer.alloc(0)),
]);
fs.writeFileSync(path.join(out, 'flags.png'), png);
fs.writeFileSync(path.join(out, 'flags.txt'),
  `# Cells of flags.png, ${FLAG_W} x ${FLAG_H} pixels, ${COLUMNS} to a row from the top left: server id and flag code.\n` +
  ids.map((id) => `${id} ${CODES[id]}`).join('\n') + '\n');
