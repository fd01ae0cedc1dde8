#!/usr/bin/env python3
"""Draw the pictures of Corvane's buttons and dialogs, and its program icon.

Run from the repository root:

    python3 scripts/draw_pictures.py

It rewrites ui/res/up.bmp, down.bmp, about.bmp, magnifier.bmp and
corvane.ico. The pictures are the grids below, one character per pixel,
so edit a grid and run the script again; the output bytes depend on
nothing but this file.

Each bitmap is also written at 150 % and 200 % (up-150.bmp, up-200.bmp
and so on), for displays at 144 and 192 DPI: every grid pixel becomes a
block of whole pixels, so the edges stay sharp where a stretched bitmap
would blur. At 150 % the blocks are one and two pixels wide in turn.
"""

import struct
from pathlib import Path

RES = Path(__file__).resolve().parent.parent / "ui" / "res"

# The background colour is drawn transparent: the program keys it off the
# bottom-left pixel, so it must sit there and be used for nothing else.
BACKGROUND = "."

INK = {
    BACKGROUND: (255, 0, 255),
    "k": (0, 0, 0),
    "w": (255, 255, 255),
    "l": (224, 224, 224),
    "s": (192, 192, 192),
    "d": (128, 128, 128),
    "c": (0, 255, 255),
    "y": (255, 255, 0),
    "o": (128, 128, 0),
    "b": (0, 0, 255),
    "n": (0, 0, 128),
}

# The standard 16-colour Windows palette, in its usual index order, which
# the icon must use so it renders the same on 16-colour displays.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

UP = """
    ....................
    .........kk.........
    ........kcck........
    .......kcccck.......
    ......kcccccck......
    .....kcccccccck.....
    ....kcccccccccck....
    ...kcccccccccccck...
    ..kcccccccccccccck..
    .kcccccccccccccccck.
    .kkkkkkcccccckkkkkk.
    ......kcccccck......
    ......kcccccck......
    ......kcccccck......
    ......kcccccck......
    ......kcccccck......
    ......kcccccck......
    ......kcccccck......
    ......kcccccck......
    ......kcccccck......
    ......kcccccck......
    ......kcccccck......
    ......kkkkkkkk......
    ....................
"""

MAGNIFIER = """
    ............
    ...kkkk.....
    ..kcccck....
    .kcwwccck...
    .kcwcccck...
    .kcccccck...
    .kcccccck...
    ..kcccck....
    ...kkkkkk...
    .......kkk..
    ........kkk.
    .........kkk
    ..........kk
    ............
"""

ABOUT = """
    kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
    kwwkkwwkkwwkkwwkkwwkkwwkkwwkkwwk
    kwwkkwwkkwwkkwwkkwwkkwwkkwwkkwwk
    knnnnnnnknnnnnnnknnnnnnnknnnnnnn
    knnnnnnnknnnnnnnknnnnnnnknnnnnnn
    knnnnnnnknnnnnnnknnnnnnnknnnnnnn
    kwwkkwwkkwwkkwwkkwwkkwwkkwwkkwwk
    kwwkkwwkkwwkkwwkkwwkkwwkkwwkkwwk
    kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
    ................................
    .wwwwwwwwwwwwwwwwwwwwwwwwwwwwwk.
    .wllllllllllllllllllllllllllldk.
    .wlssssssssssssssssssssssssssdk.
    .wlskssssssssssssssssssssssssdk.
    .wlskksssssssssssssssbbbbbbbsdk.
    .wlskykksssssssssssssbbbbbbbsdk.
    .wlskyyykssssssssssssbsssssbsdk.
    .wlskyyyykkssssssssssbsssssbsdk.
    .wlskyyyyyyksssssssssbsssssbsdk.
    .wlskyyyyyyykksssssssbsssssbsdk.
    .wlskyyyyyyyyykssssssbsssssbsdk.
    .wlskyyyyyyokksssssssbsssssbsdk.
    .wlskyyyyyoksssssssbbbsssbbbsdk.
    .wlskyyyokksssssssbbbbssbbbbsdk.
    .wlskyyoksssssssssbbbsssbbbssdk.
    .wlskokksssssssssssssssssssssdk.
    .wlskksssssssssssssssssssssssdk.
    .wlskssssssssssssssssssssssssdk.
    .wlssssssssssssssssssssssssssdk.
    .wddddddddddddddddddddddddddddk.
    .kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.
    ................................
"""


def grid(art):
    return checked(art.split())


def checked(rows):
    width = len(rows[0])
    for row in rows:
        if len(row) != width:
            raise ValueError(f"ragged row {row!r}")
        unknown = set(row) - INK.keys()
        if unknown:
            raise ValueError(f"unknown ink {sorted(unknown)} in {row!r}")
    if rows[-1][0] != BACKGROUND:
        raise ValueError("bottom-left pixel must be background")
    return rows


# The larger drawings, by the file name suffix the program looks for.
SCALES = {"-150": (3, 2), "-200": (2, 1)}


def scaled(rows, scale):
    """The grid with pixel i covering target pixels i*n/d up to (i+1)*n/d."""
    numerator, denominator = scale

    def stretch(items):
        out = []
        for i, item in enumerate(items):
            start = i * numerator // denominator
            end = (i + 1) * numerator // denominator
            out.extend([item] * (end - start))
        return out

    return checked(["".join(stretch(row)) for row in stretch(rows)])


def dib_rows(rows, pack):
    """Bottom-up rows, each padded to the 4-byte boundary DIBs require."""
    out = b""
    for row in reversed(rows):
        line = pack(row)
        out += line + b"\0" * (-len(line) % 4)
    return out


def info_header(width, height, bits, image_size, colours):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0,
                       image_size, 0, 0, colours, 0)


def palette_bytes(colours):
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)


def bmp(rows):
    used = [ink for ink in INK if any(ink in row for row in rows)]
    index = {ink: i for i, ink in enumerate(used)}
    bits = dib_rows(rows, lambda row: bytes(index[ink] for ink in row))
    header = info_header(len(rows[0]), len(rows), 8, len(bits), len(used))
    palette = palette_bytes([INK[ink] for ink in used])
    offset = 14 + len(header) + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0,
                              offset)
    return file_header + header + palette + bits


def nearest_vga(colour):
    return min(range(len(VGA16)),
               key=lambda i: sum((a - b) ** 2
                                 for a, b in zip(colour, VGA16[i])))


def ico(rows):
    width, height = len(rows[0]), len(rows)
    index = {ink: nearest_vga(INK[ink]) for ink in INK}
    # Transparent pixels are black in the colour bits so the AND/XOR pair
    # leaves the screen untouched there.
    index[BACKGROUND] = 0

    def nibbles(row):
        values = [index[ink] for ink in row]
        return bytes(hi << 4 | lo for hi, lo in zip(values[::2], values[1::2]))

    def mask(row):
        bits = "".join("1" if ink == BACKGROUND else "0" for ink in row)
        return int(bits, 2).to_bytes(width // 8, "big")

    xor = dib_rows(rows, nibbles)
    and_mask = dib_rows(rows, mask)
    header = info_header(width, 2 * height, 4, len(xor) + len(and_mask), 0)
    image = header + palette_bytes(VGA16) + xor + and_mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(image),
                        len(directory) + 16)
    return directory + entry + image


def write_bitmaps(name, rows):
    (RES / f"{name}.bmp").write_bytes(bmp(rows))
    for suffix, scale in SCALES.items():
        (RES / f"{name}{suffix}.bmp").write_bytes(bmp(scaled(rows, scale)))


def main():
    up = grid(UP)
    about = grid(ABOUT)
    RES.mkdir(parents=True, exist_ok=True)
    write_bitmaps("up", up)
    write_bitmaps("down", checked(up[::-1]))
    write_bitmaps("about", about)
    write_bitmaps("magnifier", grid(MAGNIFIER))
    (RES / "corvane.ico").write_bytes(ico(about))


if __name__ == "__main__":
    main()
