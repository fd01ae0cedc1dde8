#!/usr/bin/env python3
"""Draw the pictures of Corvane's buttons and dialogs, and its program icon.

Run from the repository root:

    python3 scripts/draw_pictures.py

It rewrites ui/res/up.bmp, down.bmp, about.bmp, magnifier.bmp and
corvane.ico. The pictures are the grids below, one character per pixel,
and the icon's larger sizes are drawn from the shapes of the media box,
so edit a grid or a shape and run the script again; the output bytes
depend on nothing but this file.

Each bitmap is also written at 150 % and 200 % (up-150.bmp, up-200.bmp
and so on), for displays at 144 and 192 DPI: every grid pixel becomes a
block of whole pixels, so the edges stay sharp where a stretched bitmap
would blur. At 150 % the blocks are one and two pixels wide in turn.
"""

import math
import struct
import zlib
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


def packed_nibbles(values):
    """Two 4-bit values a byte, the first in the high half; an odd last one padded with 0."""
    values = list(values)
    values += [0] * (len(values) % 2)
    return bytes(hi << 4 | lo for hi, lo in zip(values[::2], values[1::2]))


def bmp(rows):
    """A palette bitmap of the inks the rows use: 4 bits a pixel while they are 16 or fewer,
    which halves what the pictures cost the exe, else 8."""
    used = [ink for ink in INK if any(ink in row for row in rows)]
    index = {ink: i for i, ink in enumerate(used)}
    if len(used) <= 16:
        depth = 4
        bits = dib_rows(rows, lambda row: packed_nibbles(index[ink] for ink in row))
    else:
        depth = 8
        bits = dib_rows(rows, lambda row: bytes(index[ink] for ink in row))
    header = info_header(len(rows[0]), len(rows), depth, len(bits), len(used))
    palette = palette_bytes([INK[ink] for ink in used])
    offset = 14 + len(header) + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0,
                              offset)
    return file_header + header + palette + bits


def nearest_vga(colour):
    return min(range(len(VGA16)),
               key=lambda i: sum((a - b) ** 2
                                 for a, b in zip(colour, VGA16[i])))


# The program icon is the media box of the About picture, drawn from shapes at each of its
# sizes, so that every size gets pixels of its own rather than a stretched copy of the grid.
# Coordinates are those of the ABOUT grid: a 32-unit square, y pointing down. Later shapes
# paint over earlier ones.
MEDIA_BOX = [
    # the film strip: a black band, its sprocket holes and its four frames
    ("k", ("rect", 0, 0, 32, 9)),
    *[("w", ("rect", 1 + 4 * i, row, 3 + 4 * i, row + 2))
      for i in range(8) for row in (1, 6)],
    *[("n", ("rect", 1 + 8 * i, 3, 8 + 8 * i, 6)) for i in range(4)],
    # the box with its raised edges
    ("k", ("rect", 1, 10, 31, 31)),
    ("w", ("rect", 1, 10, 30, 30)),
    ("d", ("rect", 2, 11, 30, 30)),
    ("l", ("rect", 2, 11, 29, 29)),
    ("s", ("rect", 3, 12, 29, 29)),
    # the play triangle, outlined, with its shaded lower edge
    ("k", ("polygon", [(4, 13), (15, 20), (4, 27)])),
    ("o", ("polygon", [(5, 15.5), (13, 20), (5, 25.5)])),
    ("y", ("polygon", [(5, 15.5), (13, 20), (5, 24)])),
    # two beamed music notes
    ("b", ("rect", 21, 14, 28, 16)),
    ("b", ("rect", 21, 14, 22, 23)),
    ("b", ("rect", 27, 14, 28, 23)),
    ("b", ("ellipse", 19.8, 23.4, 2.1, 1.5)),
    ("b", ("ellipse", 25.8, 23.4, 2.1, 1.5)),
]

# At 16 px the shapes would blur into each other, so that size is drawn by hand.
SMALL_MEDIA_BOX = """
    kkkkkkkkkkkkkkkk
    kwkwkwkwkwkwkwkw
    knnnknnnknnnknnn
    kwkwkwkwkwkwkwkw
    kkkkkkkkkkkkkkkk
    ................
    wwwwwwwwwwwwwwwk
    wskksssssbbbbsdk
    wskyyksssbssbsdk
    wskyyykssbssbsdk
    wskyookssbssbsdk
    wskookssbbsbbsdk
    wskkssssbbsbbsdk
    wddddddddddddddk
    kkkkkkkkkkkkkkkk
    ................
"""

# Images for every display from Windows XP on, and 16-colour ones for displays that have no
# more colours. An image whose edges cut no pixel and that has few colours is the same in 256
# colours, for a third of the bytes. Windows Vista and later read the largest one
# PNG-compressed, which keeps it a small part of the exe; Windows XP never asks for that size.
ICON_SIZES = (16, 24, 32, 48, 256)
PNG_SIZES = (256,)
SIXTEEN_COLOUR_SIZES = (16, 32)


def inside(shape, x, y):
    kind = shape[0]
    if kind == "ellipse":
        _, cx, cy, rx, ry = shape
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1
    if kind == "polygon":
        # Inside when a ray to the right crosses the outline an odd number of times.
        points = shape[1]
        odd = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                odd = not odd
        return odd
    raise ValueError(f"unknown shape {kind!r}")


def snapped(start, end, scale):
    """A rectangle's edges on whole pixels, at least one pixel apart, so edges stay sharp."""
    first = math.floor(start * scale + 0.5)
    return first, max(first + 1, math.floor(end * scale + 0.5))


def paint_media_box(size, samples):
    """The ink of every sample point, samples x samples of them per pixel, row by row."""
    side = size * samples
    scale = size / 32
    ink = [[BACKGROUND] * side for _ in range(side)]
    for colour, shape in MEDIA_BOX:
        if shape[0] == "rect":
            _, x0, y0, x1, y1 = shape
            left, right = snapped(x0, x1, scale)
            top, bottom = snapped(y0, y1, scale)
            for row in ink[top * samples:bottom * samples]:
                row[left * samples:right * samples] = [colour] * ((right - left) * samples)
            continue
        for sy in range(side):
            y = (sy + 0.5) / samples / scale
            row = ink[sy]
            for sx in range(side):
                if inside(shape, (sx + 0.5) / samples / scale, y):
                    row[sx] = colour
    return ink


def media_box_pixels(size):
    """Rows of (red, green, blue, alpha); edges that cut a pixel are partly transparent."""
    if size == 16:
        return [[(*INK[ink], 0 if ink == BACKGROUND else 255) for ink in row]
                for row in grid(SMALL_MEDIA_BOX)]
    samples = 2 if size > 64 else 4
    ink = paint_media_box(size, samples)
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            covered = [INK[ink[y * samples + j][x * samples + i]]
                       for j in range(samples) for i in range(samples)
                       if ink[y * samples + j][x * samples + i] != BACKGROUND]
            if not covered:
                row.append((0, 0, 0, 0))
                continue
            red, green, blue = (round(sum(c[k] for c in covered) / len(covered))
                                for k in range(3))
            row.append((red, green, blue,
                        round(255 * len(covered) / samples ** 2)))
        pixels.append(row)
    return pixels


def media_box_grid(size):
    """The media box in the inks of a 16-colour image: the About picture itself at 32 px."""
    return {16: grid(SMALL_MEDIA_BOX), 32: grid(ABOUT)}[size]


def and_mask(rows, transparent):
    """The 1-bit mask of an icon image: set where the screen shows through."""
    width = len(rows[0])

    def line(row):
        bits = "".join("1" if transparent(pixel) else "0" for pixel in row)
        return int(bits, 2).to_bytes((width + 7) // 8, "big")

    return dib_rows(rows, line)


def sixteen_colour_image(rows):
    width, height = len(rows[0]), len(rows)
    index = {ink: nearest_vga(INK[ink]) for ink in INK}
    # Transparent pixels are black in the colour bits so the AND/XOR pair
    # leaves the screen untouched there.
    index[BACKGROUND] = 0

    xor = dib_rows(rows, lambda row: packed_nibbles(index[ink] for ink in row))
    mask = and_mask(rows, lambda ink: ink == BACKGROUND)
    header = info_header(width, 2 * height, 4, len(xor) + len(mask), 0)
    return header + palette_bytes(VGA16) + xor + mask


def full_colour_image(pixels):
    width, height = len(pixels[0]), len(pixels)
    colour = dib_rows(pixels, lambda row: b"".join(
        struct.pack("<BBBB", b, g, r, a) for r, g, b, a in row))
    # Windows before XP and some of XP's own drawing use the mask, not the alpha.
    mask = and_mask(pixels, lambda pixel: pixel[3] == 0)
    header = info_header(width, 2 * height, 32, len(colour) + len(mask), 0)
    return header + colour + mask


def palette_image(pixels):
    """The pixels in 256 colours with a mask, or None when they need more: their colours, or
    an edge partly transparent, which only full colour's alpha can show."""
    if any(0 < pixel[3] < 255 for row in pixels for pixel in row):
        return None
    colours = sorted({pixel[:3] for row in pixels for pixel in row if pixel[3] == 255})
    if len(colours) > 256:
        return None
    width, height = len(pixels[0]), len(pixels)
    index = {colour: i for i, colour in enumerate(colours)}
    # Transparent pixels take colour 0 in the colour bits; the mask lets the screen through.
    colour = dib_rows(pixels, lambda row: bytes(index[pixel[:3]] if pixel[3] else 0
                                                for pixel in row))
    mask = and_mask(pixels, lambda pixel: pixel[3] == 0)
    header = info_header(width, 2 * height, 8, len(colour) + len(mask), 0)
    # A whole palette of 256 entries, as every icon reader from Windows XP on expects.
    palette = palette_bytes(colours + [(0, 0, 0)] * (256 - len(colours)))
    return header + palette + colour + mask


def png(pixels):
    width, height = len(pixels[0]), len(pixels)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data)))

    # Each row starts with filter type 0: the bytes as they are.
    raw = b"".join(b"\0" + bytes(value for pixel in row for value in pixel)
                   for row in pixels)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(images):
    """An icon file of (size, colour count, bits per pixel, image bytes) entries."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, colours, bits, image in images:
        # A size of 256 is written as 0; so is a colour count of 256 or more.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits,
                               len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(image for *_, image in images)


def program_icon():
    images = []
    for size in ICON_SIZES:
        pixels = media_box_pixels(size)
        if size in PNG_SIZES:
            images.append((size, 0, 32, png(pixels)))
            continue
        # The same pixels, in whichever form costs the exe fewer bytes.
        full = full_colour_image(pixels)
        paletted = palette_image(pixels)
        if paletted is not None and len(paletted) < len(full):
            images.append((size, 0, 8, paletted))
        else:
            images.append((size, 0, 32, full))
    for size in SIXTEEN_COLOUR_SIZES:
        images.append((size, 16, 4, sixteen_colour_image(media_box_grid(size))))
    return ico(images)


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
    (RES / "corvane.ico").write_bytes(program_icon())


if __name__ == "__main__":
    main()
