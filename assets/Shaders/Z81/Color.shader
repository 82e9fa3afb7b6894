// An after-image: the main texture's shape and a little of its shading, in one colour.
#pragma name Z81/Color
#pragma blend alpha
#pragma depth test

uniform sampler2D _MainTex = white;
uniform vec4 _Color = vec4(1.0);

#pragma fragment
void main() {
  vec4 source = texture(_MainTex, vUv) * vColor;
  outColor = vec4(_Color.rgb * mix(0.6, 1.0, Luminance(source.rgb)), source.a * min(_Color.a, 1.0));
}
