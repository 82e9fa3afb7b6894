// Turns a picture that _TEST/Overdraw drew into the number of draws of each pixel.
#pragma name _TEST/CountOverdraw

uniform sampler2D inputTexture = black;
uniform int XSize;

#pragma pass CSMain
#pragma compute
layout(local_size_x = 8, local_size_y = 8) in;
layout(std430, binding = 0) writeonly buffer Output { int counts[]; };

void main() {
  ivec2 pixel = ivec2(gl_GlobalInvocationID.xy);
  counts[pixel.y * XSize + pixel.x] = int(round(texelFetch(inputTexture, pixel, 0).r * 25.5));
}
